/*
 * Checks the binary record of a load cell, older and later versions included, against bytes built
 * by hand. A LoadCellRow holds the expected values; fixture turns it into bytes, loaded reads
 * bytes into a new cell, and stored writes a cell out. A record carries its own end position, so
 * several tests put a marker word behind it and read that word to see where loading stopped. The
 * last tests cover assignment, the tie between settings and point table, and the coefficient
 * record by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "shared/calibration/OLoadCell.h"
#include "shared/tests/weightcal/CalFixture.h"

namespace korvane {
namespace {

using test::ByteBuilder;
using test::Bytes;
using test::LoadCellRow;

// Takes a non-const reference because storing also changes the cell: missing points are filled in
// and some fields are reset. Tests that inspect the cell afterwards rely on this.
Bytes stored(OLoadCell& cell) {
  platform::Archive ar = platform::Archive::forStoring();
  cell.Serialize(ar);
  return ar.bytes();
}

// The returned pointer owns the cell, so a caller that keeps a reference to the cell must keep the
// holder too. If left is given, it receives the number of bytes unread after loading, 0 when the
// record used up its input.
std::unique_ptr<OLoadCell> loaded(const Bytes& bytes, std::size_t* left = nullptr) {
  platform::Archive ar = platform::Archive::forLoading(bytes);
  auto cell = std::make_unique<OLoadCell>();
  cell->Serialize(ar);
  if (left) *left = ar.remaining();
  return cell;
}

Bytes fixture(const LoadCellRow& row) {
  ByteBuilder f;
  test::appendLoadCell(f, row);
  return f.bytes;
}

// The row needs at least one point, since front() and back() are undefined on an empty vector. The
// calibration ends must match the table's ends: for pinRow, 0.4 V at zero and 2.6 V at 1000.
void expectSettings(const LOADCELL_T& s, const LoadCellRow& r) {
  EXPECT_EQ(std::string(s.szName), r.name);
  EXPECT_EQ(s.nKind, r.kind);
  EXPECT_EQ(s.nLinear, r.linear);
  EXPECT_EQ(s.nTensionUnit, r.unit);
  EXPECT_EQ(s.nChannel, r.channel);
  EXPECT_EQ(s.dTimeSample, r.timeSample);
  EXPECT_EQ(s.nDamping, r.damping);
  EXPECT_EQ(s.dConversionFactor, r.conversion);
  EXPECT_EQ(s.dSheaveAngle, r.sheave);
  EXPECT_EQ(s.nInline, r.inlineFlag);
  EXPECT_EQ(s.nLineEntry, r.lineEntry);
  EXPECT_EQ(s.nPointCount, r.points.size());
  EXPECT_EQ(s.dZeroVoltage, r.points.front().voltage);
  EXPECT_EQ(s.dFullScaleTension, r.points.back().tension);
  EXPECT_EQ(s.dFullScaleVoltage, r.points.back().voltage);
}

void expectPoints(const OLoadCell& cell, const std::vector<test::PointRow>& points) {
  ASSERT_EQ(cell.m_aryPoints.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(cell.m_aryPoints[i],
              (MULTIPOINTS_T{points[i].tension, points[i].voltage, points[i].entered, points[i].comment}));
  }
}

LoadCellRow pinRow() {
  LoadCellRow r;
  r.name = "Pin \xB0 7";
  r.kind = kTransducerLoadPin;
  r.linear = 1;
  r.unit = kTensionKN;
  r.channel = 6;
  r.timeSample = 0.25;
  r.damping = 12;
  r.conversion = 0.7854;
  r.sheave = 45.5;
  r.inlineFlag = 0;
  r.lineEntry = 3;
  // The middle point's entered value, 499.5, differs from its tension, 500, so a mix-up of the two
  // shows.
  r.points = {{0, 0.4, 0, "zero"}, {500, 1.3, 499.5, "mid"}, {1000, 2.6, 1000, ""}};
  return r;
}

TEST(LoadCellRecord, DefaultTransducerStoresTheLayoutByteForByte) {
  OLoadCell cell;
  // Neither value reaches the record: the bytes must still equal those of the default row.
  cell.m_nState1 = 7;
  cell.m_nReserved1 = 3;
  Bytes bytes = stored(cell);
  EXPECT_EQ(bytes, fixture(LoadCellRow{}));
  EXPECT_EQ(bytes.size(), 153u);
  // Offset 16, behind four words of 4 bytes, holds the record's end position, which equals the
  // size for a record starting at 0.
  EXPECT_EQ(ByteBuilder{bytes}.wordAt(16), 153u);
  // Storing brought the transducer to what it wrote.
  EXPECT_EQ(cell.m_nState1, -1);
  EXPECT_EQ(cell.m_nReserved1, 0);
  EXPECT_EQ(cell.m_settings.nRecordVersion, 2u);
  EXPECT_EQ(cell.m_settings.nPointCount, 2u);
}

TEST(LoadCellRecord, StoresAndLoadsEveryField) {
  const LoadCellRow row = pinRow();
  std::size_t left = 1;
  auto holder = loaded(fixture(row), &left);
  OLoadCell& cell = *holder;
  EXPECT_EQ(left, 0u);
  expectSettings(cell.m_settings, row);
  expectPoints(cell, row.points);
  EXPECT_EQ(stored(cell), fixture(row));
}

TEST(LoadCellRecord, StoringFixesWhatTheLayoutRequires) {
  OLoadCell digital;
  digital.SetKind(kTransducerDigital);
  digital.m_settings.nLineEntry = 5;
  digital.m_settings.dZeroVoltage = 1.0;
  digital.m_settings.dFullScaleVoltage = 3.0;
  digital.m_settings.dFullScaleTension = 900.0;
  // One point is too few for a calibration, so storing replaces it with two built from the
  // settings: 0 at 1.0 V and 900 at 3.0 V, the entered values equal to the tensions.
  digital.AddPoint(10, 1.5, 10, "lonely");
  LoadCellRow expected;
  expected.kind = kTransducerDigital;
  expected.lineEntry = 0;
  expected.points = {{0, 1.0, 0, ""}, {900, 3.0, 900, ""}};
  EXPECT_EQ(stored(digital), fixture(expected));
  EXPECT_EQ(digital.m_settings.nLineEntry, 0u);
  expectPoints(digital, expected.points);

  OLoadCell slick;
  slick.SetKind(kTransducerSlickLine);
  slick.m_settings.nLineEntry = 5;
  // Called for its effect on the cell: this kind keeps its line entry, where the digital one had
  // it set to 0.
  stored(slick);
  EXPECT_EQ(slick.m_settings.nLineEntry, 5u);
}

TEST(LoadCellRecord, LoadingFewerThanTwoPointsGivesTheDefaultCalibration) {
  for (std::size_t count : {0u, 1u}) {
    SCOPED_TRACE(count);
    LoadCellRow row = pinRow();
    row.points.resize(count);
    ByteBuilder f;
    // the table's ends would otherwise say 0.4 V and 0 lbf
    test::appendLoadCell(f, row);
    auto holder = loaded(f.bytes);
    OLoadCell& cell = *holder;
    EXPECT_EQ(cell.m_settings.dFullScaleTension, 2828.0);
    EXPECT_EQ(cell.m_settings.dFullScaleVoltage, 2.25);
    EXPECT_EQ(cell.m_settings.dZeroVoltage, 0.517);
    EXPECT_EQ(cell.m_settings.nTensionUnit, kTensionKN);
    expectPoints(cell, {{0, 0.517, 0, ""}, {2828, 2.25, 2828, ""}});
  }
}

TEST(LoadCellRecord, NamesAreCutToTwentyFourCharactersInEitherStringForm) {
  LoadCellRow row;
  row.name = std::string(30, 'N');
  EXPECT_EQ(std::string(loaded(fixture(row))->m_settings.szName), std::string(24, 'N'));

  ByteBuilder wide;
  wide.u32(0).i32(-1).u32(0).u32(0);
  std::size_t end = wide.placeholder();
  // The degree and euro signs become the single bytes B0 and 80, their Windows-1252 codes. The
  // record ends with the common part, its last word 0 where version1 writes 1.
  wide.wide(u"Zug \u00B0 \u20AC").u32(0).u32(0).u32(0).u32(0);
  wide.patchEnd(end);
  auto holder = loaded(wide.bytes);
  OLoadCell& cell = *holder;
  EXPECT_EQ(std::string(cell.m_settings.szName), "Zug \xB0 \x80");
}

TEST(LoadCellRecord, LaterVersionsAreReadAsFarAsKnownAndSkipped) {
  LoadCellRow row = pinRow();
  row.version = 3;
  // These forty bytes lie inside the record, so the marker word behind it is found only if loading
  // jumps to the record's end.
  row.extra = Bytes(40, 0xEE);
  ByteBuilder f;
  test::appendLoadCell(f, row);
  f.u32(0xC0FFEE);
  platform::Archive ar = platform::Archive::forLoading(f.bytes);
  OLoadCell cell;
  cell.Serialize(ar);
  expectSettings(cell.m_settings, row);
  EXPECT_EQ(ar.read<std::uint32_t>(), 0xC0FFEEu);
}

// Version 1: common part, then the fixed fields in their old order, points of
// two doubles and the coefficient record.
ByteBuilder version1(std::uint32_t format, std::uint32_t kind) {
  ByteBuilder f;
  f.u32(format).i32(-1).u32(0).u32(0);
  std::size_t end = f.placeholder();
  f.str("Old cell").u32(0).u32(0).u32(kind).u32(1);
  // In order: full-scale tension and voltage, zero voltage, unit, sheave angle, inline flag,
  // damping, channel, time sample and conversion factor.
  f.f64(5000).f64(4.0).f64(0.5).u32(kTensionDaN).f64(30).u32(0).u32(8).u32(2).f64(1.5).f64(0.9);
  f.u32(1).u32(1).u32(3);
  f.f64(0).f64(0.5).f64(100).f64(1.7).f64(5000).f64(4.0);
  std::size_t coeffEnd = f.placeholder();
  f.i32(1).i32(2).f64(1.25).f64(-2.5);
  f.patchEnd(coeffEnd);
  // Eight bytes that belong to no field but lie before the record's end, so a load has to skip
  // them to reach the marker word.
  f.raw(Bytes(8, 0x77));
  f.patchEnd(end);
  f.u32(0xABCD);
  return f;
}

TEST(LoadCellRecord, VersionOneRecordsStillRead) {
  platform::Archive ar = platform::Archive::forLoading(version1(0, kTransducerDigital).bytes);
  OLoadCell cell;
  cell.Serialize(ar);
  const LOADCELL_T& s = cell.m_settings;
  EXPECT_EQ(std::string(s.szName), "Old cell");
  EXPECT_EQ(s.nKind, kTransducerDigital);
  EXPECT_EQ(s.nTensionUnit, kTensionDaN);
  EXPECT_EQ(s.dSheaveAngle, 30);
  EXPECT_EQ(s.nInline, 0u);
  EXPECT_EQ(s.nDamping, 8u);
  EXPECT_EQ(s.nChannel, 2u);
  EXPECT_EQ(s.dTimeSample, 1.5);
  EXPECT_EQ(s.dConversionFactor, 0.9);
  EXPECT_EQ(s.nLineEntry, 1u);
  EXPECT_EQ(s.nLinear, 1u);
  EXPECT_EQ(s.dZeroVoltage, 0.5);
  EXPECT_EQ(s.dFullScaleTension, 5000);
  EXPECT_EQ(s.dFullScaleVoltage, 4.0);
  // Version 1 points carry no entered value or comment, so the tension serves as the entered value
  // and the comment stays empty.
  expectPoints(cell, {{0, 0.5, 0, ""}, {100, 1.7, 100, ""}, {5000, 4.0, 5000, ""}});
  EXPECT_EQ(cell.m_coefficients.m_aryValues, (std::vector<double>{1.25, -2.5}));
  EXPECT_EQ(ar.read<std::uint32_t>(), 0xABCDu);
}

TEST(LoadCellRecord, RecordsNotUnderstoodKeepTheCommonPartAndAreSkipped) {
  const std::pair<std::uint32_t, std::uint32_t> cases[] = {{1, 0}, {0, 4}};  // format word, kind
  for (auto [format, kind] : cases) {
    SCOPED_TRACE(format * 10 + kind);
    platform::Archive ar = platform::Archive::forLoading(version1(format, kind).bytes);
    OLoadCell cell;
    cell.Serialize(ar);
    EXPECT_EQ(std::string(cell.m_settings.szName), "Old cell");
    EXPECT_EQ(cell.m_settings.nKind, kind);
    // The record says 5000; the default 2828 shows that the fields behind the common part were not
    // taken over.
    EXPECT_EQ(cell.m_settings.dFullScaleTension, 2828.0);
    EXPECT_TRUE(cell.m_aryPoints.empty());
    EXPECT_TRUE(cell.m_coefficients.m_aryValues.empty());
    EXPECT_EQ(ar.read<std::uint32_t>(), 0xABCDu);
  }
}

TEST(LoadCellRecord, DamagedRecordsRaiseArchiveErrors) {
  const Bytes good = fixture(pinRow());
  ByteBuilder hugeCount{good};
  hugeCount.patch(96, 0x10000000);  // the point count
  ByteBuilder backwards{good};
  // 20 is the position right after the end word itself, so the record claims to end before its
  // name.
  backwards.patch(16, 20);
  ByteBuilder v1HugeCoefficients = version1(0, 0);
  // Counted back from the end: marker word 4, unknown bytes 8, two coefficients 16, and the count
  // itself 4.
  v1HugeCoefficients.patch(v1HugeCoefficients.size() - 4 - 8 - 16 - 4, 0x7FFFFFFF);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"point count beyond the bytes left", hugeCount.bytes},
      {"end before the fields", backwards.bytes},
      {"cut in a point", Bytes(good.begin(), good.begin() + 110)},
      {"cut in the trailer", Bytes(good.begin(), good.end() - 2)},
      {"coefficient count beyond the bytes left", v1HugeCoefficients.bytes},
  };
  // Confirms that offset 96 is the point count, 3 in pinRow. If the layout shifted, the patch
  // above would damage another field instead.
  ASSERT_EQ(ByteBuilder{good}.wordAt(96), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Archive ar = platform::Archive::forLoading(c.bytes);
    OLoadCell cell;
    EXPECT_THROW(cell.Serialize(ar), platform::ArchiveError);
  }
}

TEST(LoadCellRecord, CopyingAppendsPointsAndKeepsTheTargetsOwnFlags) {
  auto sourceHolder = loaded(fixture(pinRow()));
  OLoadCell& source = *sourceHolder;
  source.m_bSelected = 0;
  source.m_nState2 = 9;
  source.m_coefficients.m_aryValues = {1, 2, 3};
  OLoadCell copy;
  copy = source;
  EXPECT_EQ(copy.m_bSelected, 1);
  EXPECT_EQ(copy.m_nState2, 0);
  expectSettings(copy.m_settings, pinRow());
  expectPoints(copy, pinRow().points);
  EXPECT_EQ(copy.m_coefficients, source.m_coefficients);
}

TEST(LoadCellRecord, PointTableAndSettingsFollowEachOther) {
  auto holder = loaded(fixture(pinRow()));
  OLoadCell& cell = *holder;
  LOADCELL_T s = cell.m_settings;
  s.dZeroVoltage = 0.1;
  s.dFullScaleVoltage = 3.3;
  s.dFullScaleTension = 1200;
  // Deliberately wrong: SetSettings takes the count from the table, which still has 3 points.
  s.nPointCount = 99;
  cell.SetSettings(s);
  expectPoints(cell, {{0, 0.1, 0, "zero"}, {500, 1.3, 499.5, "mid"}, {1200, 3.3, 1200, ""}});
  EXPECT_EQ(cell.m_settings.nPointCount, 3u);

  cell.m_aryPoints[0].dVoltage = 0.2;
  cell.m_aryPoints[2] = {1500, 3.9, 1500, ""};
  cell.UpdateFromPoints();
  EXPECT_EQ(cell.m_settings.dZeroVoltage, 0.2);
  EXPECT_EQ(cell.m_settings.dFullScaleTension, 1500);
  EXPECT_EQ(cell.m_settings.dFullScaleVoltage, 3.9);

  OLoadCell one;
  one.AddPoint(1, 2, 1);
  one.UpdateFromPoints();
  // A single point does not touch the settings: the zero voltage stays 0.517 and does not become
  // the point's 2.
  EXPECT_EQ(one.m_settings.dZeroVoltage, 0.517);
  OLoadCell empty;
  EXPECT_THROW(empty.SetSettings(s), std::out_of_range);
}

TEST(CoefficientRecord, StoresAndLoadsAsTheLayoutSays) {
  ByteBuilder f;
  std::size_t end = f.placeholder();
  f.i32(1).i32(3).f64(1.5).f64(-2).f64(1e-9);
  f.patchEnd(end);
  OCoefficient set({1.5, -2, 1e-9});
  platform::Archive out = platform::Archive::forStoring();
  set.Serialize(out);
  EXPECT_EQ(out.bytes(), f.bytes);

  f.u32(0).i32(0).u32(0x77);  // a version-0 record: nothing more is read
  platform::Archive in = platform::Archive::forLoading(f.bytes);
  OCoefficient loaded;
  loaded.Serialize(in);
  EXPECT_EQ(loaded, set);
  // The end word 0 is not followed back to the start: reading goes on right behind the version
  // word, and the set keeps its three values.
  loaded.Serialize(in);
  EXPECT_EQ(loaded, set);
  EXPECT_EQ(in.read<std::uint32_t>(), 0x77u);

  ByteBuilder negative;
  // The end word 12 fits the record's three words, so the negative count alone must raise the
  // error.
  negative.u32(12).i32(1).i32(-1);
  platform::Archive bad = platform::Archive::forLoading(negative.bytes);
  EXPECT_THROW(loaded.Serialize(bad), platform::ArchiveError);
}

}  // namespace
}  // namespace korvane
