/*
 * Tests how CTransducer::Serialize stores a transducer record and loads current and older layouts
 * of it. Expected and input records are literal bytes, with layout2Record and load as the shared
 * way in. A record carries its own absolute end offset, which lets loading skip what a newer
 * writer added. The point table rules the calibration: loading takes zero and full scale from its
 * ends, and storing builds a table from them when it is empty.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "shared/calibration/CTransducer.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

using platform::Archive;
using platform::ArchiveError;
using test::ByteBuilder;
using test::Bytes;

// A layout-2 record at offset 0 with the given points (each pressure,
// voltage, third, comment "p"): 4 words, end, name "T1", words D and E,
// kind 1, layout 2, then fields 11 to 20 and the table.
ByteBuilder layout2Record(const std::vector<std::array<double, 3>>& points) {
  // A point takes three doubles and the 2-byte comment "p", 26 bytes in all. Two points therefore
  // end the record at 99 + 52 = 151, with the trailing word counted in.
  const std::uint32_t end = 99 + 26 * static_cast<std::uint32_t>(points.size());
  ByteBuilder b;
  b.u32(1).i32(-1).i32(0).i32(0).u32(end).str("T1");  // 0..23
  b.i32(0).i32(0).i32(1).i32(2);                      // D, E, kind, layout -> 39
  b.i32(1).i32(0).i32(2).i32(3).f64(0.5).i32(7);      // F, linear, unit, channel, time, damping -> 67
  b.f64(1.25).f64(2.5).i32(9).i32(0);                 // G, H, I, J -> 91
  b.i32(static_cast<std::int32_t>(points.size()));    // -> 95
  for (const auto& p : points) b.f64(p[0]).f64(p[1]).f64(p[2]).str("p");
  b.u32(0);  // trailing word -> 99 + 26 n
  return b;
}

CTransducer load(const Bytes& bytes, std::size_t* endPosition = nullptr) {
  Archive ar = Archive::forLoading(bytes);
  CTransducer t;
  t.Serialize(ar);
  // Reached only when Serialize did not throw, so a caller's position keeps its old value after a
  // damaged record.
  if (endPosition != nullptr) *endPosition = ar.position();
  return t;
}

TEST(TransducerRecord, StoringAnEmptyTableWritesTheLineOfItsZeroAndFullScale) {
  CTransducer t;
  t.SetName("T1");
  t.m_nWordA = 5;
  t.m_nWordD = 6;
  TransducerSettings& s = t.m_Settings;
  s.nKind = kTransducerFrequencyInput;
  s.dZeroVoltage = 1.0;
  s.dFullScalePressure = 100.0;
  s.dFullScaleVoltage = 5.0;
  s.nPressureUnit = kPressureBar;
  s.nChannel = 3;
  s.dTimeSample = 0.5;
  s.nDamping = 7;
  s.dDoubleG = 1.25;
  s.dDoubleH = 2.5;
  s.nWordI = 9;
  s.nWordJ = 4;
  Archive out = Archive::forStoring();
  // Storing changes the object as well as the archive: the empty table is filled with the points
  // (0, 1.0) and (100, 5.0) made from zero and full scale, and the fixed words are written back
  // into the fields.
  t.Serialize(out);

  // The built points carry empty comments: 25 bytes each, end 95 + 50 + 4.
  Bytes built = ByteBuilder()
                    .u32(1)
                    .i32(-1)
                    .i32(0)
                    .i32(0)
                    .u32(149)
                    .str("T1")
                    .i32(0)
                    .i32(0)
                    .i32(1)
                    .i32(2)
                    .i32(1)
                    .i32(0)
                    .i32(2)
                    .i32(3)
                    .f64(0.5)
                    .i32(7)
                    .f64(1.25)
                    .f64(2.5)
                    .i32(9)
                    .i32(0)
                    .i32(2)
                    .f64(0)
                    .f64(1.0)
                    .f64(0)
                    .str("")
                    .f64(100.0)
                    .f64(5.0)
                    .f64(100.0)
                    .str("")
                    .u32(0);
  EXPECT_EQ(out.bytes(), built);
  ASSERT_EQ(t.GetPointCount(), 2);
  EXPECT_EQ(t.GetPoint(1), (PRESSMULTIPOINTS_T{100.0, 5.0, 100.0, ""}));
  EXPECT_EQ(t.m_nWordA, -1);
  EXPECT_EQ(t.m_nWordD, 0);
  EXPECT_EQ(s.nWordF, 1);
  EXPECT_EQ(s.nWordJ, 0);
  // With two points the valid indexes are 0 and 1, so these two calls are the nearest misses on
  // either side.
  EXPECT_THROW(t.GetPoint(2), std::out_of_range);
  EXPECT_THROW(t.GetPoint(-1), std::out_of_range);
}

TEST(TransducerRecord, LoadingTakesTheCalibrationFromTheTable) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 3>> points;
    std::vector<PRESSMULTIPOINTS_T> table;
    double zero, fullScale, fullScaleVoltage;
  };
  // Fewer than two points give no line, so the stored point is dropped for the default table from
  // 0 to 1. With three points the first one gives the zero voltage 0.5, and the last gives full
  // scale 1000 at 4.0; the middle one has no part in it.
  const Case cases[] = {
      {"one point", {{5, 2, 5}}, {{0, 0, 0, ""}, {1, 1, 1, ""}}, 0.0, 1.0, 1.0},
      {"no point", {}, {{0, 0, 0, ""}, {1, 1, 1, ""}}, 0.0, 1.0, 1.0},
      {"three points",
       {{0, 0.5, 0}, {100, 1.0, 100}, {1000, 4.0, 1000}},
       {{0, 0.5, 0, "p"}, {100, 1.0, 100, "p"}, {1000, 4.0, 1000, "p"}},
       0.5,
       1000.0,
       4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTransducer t = load(layout2Record(c.points));
    EXPECT_EQ(t.m_aryPoints, c.table);
    EXPECT_EQ(t.m_Settings.dZeroVoltage, c.zero);
    EXPECT_EQ(t.m_Settings.dFullScalePressure, c.fullScale);
    EXPECT_EQ(t.m_Settings.dFullScaleVoltage, c.fullScaleVoltage);
  }
  // Unequal columns in this record would reveal a mix-up of fields, and the remaining settings
  // come from the fixed part before the table.
  CTransducer t = load(layout2Record({{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(t.GetName(), "T1");
  EXPECT_EQ(t.m_Settings.nKind, kTransducerFrequencyInput);
  EXPECT_EQ(t.m_Settings.nPressureUnit, kPressureBar);
  EXPECT_EQ(t.m_Settings.nChannel, 3);
  EXPECT_EQ(t.m_Settings.dTimeSample, 0.5);
  EXPECT_EQ(t.m_Settings.nDamping, 7);
  EXPECT_EQ(t.m_Settings.dDoubleG, 1.25);
  EXPECT_EQ(t.m_Settings.nWordI, 9);
}

TEST(TransducerRecord, OlderLayoutsAndTheirEnd) {
  // Header version 1, kind 0, layout 1, flag 1: the older fields, points
  // without comments, a trailing word, then two words of a newer writer.
  const Bytes older = ByteBuilder()
                          .u32(1)
                          .i32(-1)
                          .i32(0)
                          .i32(0)
                          .u32(104)
                          .str("Old")  // -> 24
                          .i32(0)
                          .i32(0)
                          .i32(0)
                          .i32(1)  // D, E, kind 0, layout 1 -> 40
                          .i32(1)
                          .i32(1)
                          .i32(1)
                          .i32(6)
                          .i32(4)
                          .f64(2.0)  // flag, linear, kPa, damping, channel, time -> 68
                          .i32(1)
                          .f64(10)
                          .f64(0.2)
                          .f64(10)  // one point -> 96
                          .u32(0)
                          .u32(0xEEEEEEEE);  // trailing word, a newer word -> 104
  // Older points take 24 bytes, so the one here ends at 96 and its trailing word at 100. Stopping
  // at 104 shows that the last word was skipped by way of the stored end.
  std::size_t end = 0;
  CTransducer t = load(older, &end);
  EXPECT_EQ(end, 104u);
  EXPECT_EQ(t.GetName(), "Old");
  EXPECT_EQ(t.m_Settings.nLinear, 1);
  EXPECT_EQ(t.m_Settings.nPressureUnit, kPressureKPa);
  EXPECT_EQ(t.m_Settings.nDamping, 6);
  EXPECT_EQ(t.m_Settings.nChannel, 4);
  EXPECT_EQ(t.m_Settings.dTimeSample, 2.0);
  EXPECT_EQ(t.m_aryPoints.size(), 2u);  // one point is not a table

  // Flag 0, or a header version other than 1: nothing past field 10, then the end.
  for (auto [headerVersion, flag] : {std::pair{1u, 0}, std::pair{0u, 1}}) {
    // Each pair turns off one of the two conditions and leaves the other met. The 77 sits in the
    // last four bytes, where a further field would follow the flag; it must be passed over, so
    // damping and full scale keep their defaults.
    Bytes bytes = ByteBuilder()
                      .u32(headerVersion)
                      .i32(-1)
                      .i32(0)
                      .i32(0)
                      .u32(48)
                      .str("Old")
                      .i32(0)
                      .i32(0)
                      .i32(0)
                      .i32(1)
                      .i32(flag)
                      .i32(77);
    CTransducer skipped = load(bytes, &end);
    EXPECT_EQ(end, 48u);
    EXPECT_EQ(skipped.m_Settings.nDamping, 0);
    EXPECT_EQ(skipped.m_Settings.dFullScalePressure, 1.0);
  }
}

TEST(TransducerRecord, DamagedRecordsThrowArchiveErrors) {
  Bytes negativeCount = layout2Record({});
  // With no points the count sits at bytes 91 to 94, low byte first, so four 0xFF bytes make it
  // -1.
  negativeCount[91] = 0xFF, negativeCount[92] = 0xFF, negativeCount[93] = 0xFF, negativeCount[94] = 0xFF;
  Bytes hugeCount = layout2Record({});
  // Setting the third byte gives 0x100000, over a million points in a record of 99 bytes. The
  // count has to be checked against the bytes left before it is used.
  hugeCount[93] = 0x10;
  // An end of 20 falls where the name starts, before the fields that have to be read.
  Bytes olderEndBefore =
      ByteBuilder().u32(1).i32(-1).i32(0).i32(0).u32(20).str("Old").i32(0).i32(0).i32(0).i32(1).i32(0);
  const Bytes full = layout2Record({{1, 2, 3}, {4, 5, 6}});
  // Losing one byte cuts the trailing word of a 151-byte record, so even that word must be
  // complete. Keeping 30 bytes stops inside word E, just after the name.
  for (const Bytes& bytes : {negativeCount, hugeCount, olderEndBefore, test::truncated(full, full.size() - 1),
                             test::truncated(full, 30)}) {
    // The type matters: a bad count or a short record must surface as an archive error, not as a
    // failed allocation or a range error from a container.
    EXPECT_THROW(load(bytes), ArchiveError);
  }
}

TEST(TransducerRecord, LongNamesAreCutTo24Characters) {
  // The stored string is longer than the limit on purpose. All 30 characters must be consumed
  // before the cut to 24, or the words from byte 51 on would be read from the wrong place.
  const std::string longName(30, 'n');
  Bytes bytes = ByteBuilder()
                    .u32(1)
                    .i32(-1)
                    .i32(0)
                    .i32(0)
                    .u32(71)
                    .str(longName)  // 20 + 31 -> 51
                    .i32(0)
                    .i32(0)
                    .i32(0)
                    .i32(1)
                    .i32(0);  // layout 1, flag 0 -> 71
  EXPECT_EQ(load(bytes).GetName(), std::string(24, 'n'));
}

}  // namespace
}  // namespace korvane
