/*
 * Turns plain row structs into the bytes of a calibration file, so that tests can compare or
 * damage them. calFile writes the header, then three counted tables: transducers, slickline
 * entries and inline tension entries. Each record reserves its end word, appends its fields and
 * then patches the word, so anything appended before the patch belongs to the record. Default
 * member values describe the factory file, and a test changes just the rows it cares about.
 */
#pragma once
// Weight calibration files assembled byte by byte from the layout tables
// (little-endian words, archive strings, records whose end word is the
// offset after their last field), independent of the writer under test.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/ByteBuilder.h"

namespace korvane::test {

struct PointRow {
  double tension, voltage, entered;
  std::string comment;
};

// A transducer record, version 2, as written.
struct LoadCellRow {
  std::string name = "Analog";
  std::uint32_t kind = 0;
  std::uint32_t linear = 0;
  std::uint32_t unit = 0;
  std::uint32_t channel = 1;
  double timeSample = 0.0;
  std::uint32_t damping = 4;
  double conversion = 1.0;
  double sheave = 90.0;
  std::uint32_t inlineFlag = 1;
  std::uint32_t lineEntry = 0;
  std::vector<PointRow> points = {{0, 0.517, 0, ""}, {2828, 2.25, 2828, ""}};
  // Only the number is written from this; the field layout stays the same for any value. To
  // imitate a later version, raise it and fill extra as well.
  std::uint32_t version = 2;
  Bytes extra;  // fields of a later version, after the trailer
};

// Four words come before the end word here, and the name comes after it, unlike in a line entry.
// The default record takes 153 bytes, from offset 49 to 202 in the factory file.
inline void appendLoadCell(ByteBuilder& f, const LoadCellRow& r) {
  f.u32(0).i32(-1).u32(0).u32(0);
  std::size_t end = f.placeholder();
  f.str(r.name).u32(0).u32(0).u32(r.kind).u32(r.version);
  f.u32(2).u32(r.linear).u32(r.unit).u32(r.channel).f64(r.timeSample).u32(r.damping);
  f.f64(r.conversion).f64(r.sheave).u32(r.inlineFlag).u32(r.lineEntry);
  f.u32(static_cast<std::uint32_t>(r.points.size()));
  for (const PointRow& p : r.points) f.f64(p.tension).f64(p.voltage).f64(p.entered).str(p.comment);
  // The extra bytes must go in before patchEnd, or the end word would point at them instead of
  // past them.
  f.u32(0).raw(r.extra);
  f.patchEnd(end);
}

// Name, end word, version, the doubles (slickline: 7, inline tension: 9).
inline void appendLineEntry(ByteBuilder& f, std::string_view name, const std::vector<double>& values,
                            std::uint32_t version = 1, const Bytes& extra = {}) {
  // The name lies before the end word and the number of values is not checked, so the caller must
  // pass 7 or 9 to match the record type. Seven values after "0.092" give 6 + 4 + 4 + 56 = 70
  // bytes.
  f.str(name);
  std::size_t end = f.placeholder();
  f.u32(version);
  for (double v : values) f.f64(v);
  f.raw(extra);
  f.patchEnd(end);
}

// Five polynomial coefficients from the highest power down, then the displacement and the
// full-scale tension. The last figure is the polynomial at that displacement with its fraction
// dropped.
inline const std::vector<std::pair<std::string, std::vector<double>>>& defaultSlickRows() {
  static const std::vector<std::pair<std::string, std::vector<double>>> rows = {
      {"0.092", {38624, -46222, 24470, -4189.3, 1234.4, 0.9, 8037}},
      {"0.150", {72860, -118863, 74960, -18640, 2274.2, 0.9, 6631}},
  };
  return rows;
}

// The doubles are line width, tension, distance, offset, angle, downward force, ratio, full-scale
// voltage and a reserved value. Tests compare rows by position, so their order matters and is not
// sorted by size.
inline const std::vector<std::pair<std::string, std::vector<double>>>& defaultInlineRows() {
  static const std::vector<std::pair<std::string, std::vector<double>>> rows = {
      {"7/32", {0.21875, 500, 6.5, 0.40875, 3.598284940141, 62.760645126581, 7.966775978666, 2.13, 0}},
      {"5/16", {0.3125, 1000, 6.5, 0.5025, 4.420611919431, 154.1554175075, 6.48695982385, 3.5, 0}},
      {"3/8", {0.375, 1000, 6.5, 0.565, 4.967838856654, 173.1930943757, 5.77390226559, 3.5, 0}},
      {"9/32", {0.28125, 1000, 6.5, 0.47125, 4.146688825966, 144.6204176062, 6.91465296915, 3.5, 0}},
      {"1/4", {0.25, 1000, 6.5, 0.44, 3.872575712, 135.075494355, 7.40326737114, 3.5, 0}},
      {"Open Hole 7/16", {0.42, 1000, 7.75, 0.61, 4.5004538699, 156.93398566, 6.37210605334, 3.5, 0}},
  };
  return rows;
}

struct CalFileRows {
  std::string magic = "KORVANE_CAL";
  std::string name = "Factory cals";
  std::uint32_t headerVersion = 1;
  std::uint32_t kind = 0;
  std::int32_t index = 0;
  Bytes headerExtra;  // fields of a later header version
  std::vector<LoadCellRow> cells = {LoadCellRow{}};
  std::vector<std::pair<std::string, std::vector<double>>> slick = defaultSlickRows();
  std::vector<std::pair<std::string, std::vector<double>>> inlineRows = defaultInlineRows();
};

inline Bytes calFile(const CalFileRows& r) {
  ByteBuilder f;
  f.str(r.magic).str(r.name);
  std::size_t end = f.placeholder();
  f.u32(r.headerVersion);
  // A version 0 header stops after the version word, and headerExtra is then left out too.
  if (r.headerVersion != 0) f.u32(1).u32(r.kind).i32(r.index).raw(r.headerExtra);
  f.patchEnd(end);
  f.u32(static_cast<std::uint32_t>(r.cells.size()));
  for (const LoadCellRow& cell : r.cells) appendLoadCell(f, cell);
  // The count is written even for an empty table, because the next table is found only by reading
  // on from here.
  f.u32(static_cast<std::uint32_t>(r.slick.size()));
  for (const auto& [name, values] : r.slick) appendLineEntry(f, name, values);
  f.u32(static_cast<std::uint32_t>(r.inlineRows.size()));
  for (const auto& [name, values] : r.inlineRows) appendLineEntry(f, name, values);
  return f.bytes;
}

// The factory file: the default transducer and the built-in line tables.
inline Bytes factoryCalFile() { return calFile(CalFileRows{}); }

}  // namespace korvane::test
