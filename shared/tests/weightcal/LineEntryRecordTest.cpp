/*
 * Tests the two line table records, slickline coefficients and inline tension entries, on their
 * own, without a whole calibration file. Records are stored into or loaded from an in-memory
 * archive and compared with fixture bytes or with plain vectors of their doubles. The tests cover
 * the built-in tables, the derived full-scale tension, both string forms, other record versions
 * and damaged input. A marker word after a record shows where loading left the archive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shared/calibration/OInlineTenCal.h"
#include "shared/calibration/OSlickCoeff.h"
#include "shared/tests/weightcal/CalFixture.h"

namespace korvane {
namespace {

using test::ByteBuilder;
using test::Bytes;

// Lists the members in stored order, so one vector comparison also catches two fields that were
// swapped.
std::vector<double> slickValues(const OSlickCoeff& c) {
  return {c.m_dA, c.m_dB, c.m_dC, c.m_dD, c.m_dE, c.m_dDisplacement, c.m_dFullScaleTension};
}

std::vector<double> inlineValues(const OInlineTenCal& c) {
  return {c.m_dLineWidth,     c.m_dTension, c.m_dDistance,         c.m_dOffset,  c.m_dAngle,
          c.m_dDownwardForce, c.m_dRatio,   c.m_dFullScaleVoltage, c.m_dReserved};
}

// Serialize works in both directions and the archive decides which, so the record is taken by
// non-const reference even though it is only stored here.
template <typename T>
Bytes stored(T& record) {
  platform::Archive ar = platform::Archive::forStoring();
  record.Serialize(ar);
  return ar.bytes();
}

TEST(LineTables, DefaultsMatchTheShippedTablesAndStoreAsTheLayoutSays) {
  auto slick = MakeDefaultSlickCoeffs();
  ASSERT_EQ(slick.size(), test::defaultSlickRows().size());
  for (std::size_t i = 0; i < slick.size(); ++i) {
    const auto& [name, values] = test::defaultSlickRows()[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(std::string(slick[i]->m_szDiameter), name);
    EXPECT_EQ(slickValues(*slick[i]), values);
    ByteBuilder f;
    test::appendLineEntry(f, name, values);
    EXPECT_EQ(stored(*slick[i]), f.bytes);
    // The end word follows the length byte and the name. For "0.092" it is at offset 6 and holds 1
    // + 5 + 4 + 4 + 56 = 70, the size of the whole record.
    EXPECT_EQ(f.wordAt(1 + name.size()), 1 + name.size() + 4 + 4 + 7 * 8);
  }
  auto inlines = MakeDefaultInlineTenCals();
  ASSERT_EQ(inlines.size(), test::defaultInlineRows().size());
  for (std::size_t i = 0; i < inlines.size(); ++i) {
    const auto& [name, values] = test::defaultInlineRows()[i];
    SCOPED_TRACE(name);
    EXPECT_EQ(std::string(inlines[i]->m_szLabel), name);
    EXPECT_EQ(inlineValues(*inlines[i]), values);
    ByteBuilder f;
    test::appendLineEntry(f, name, values);
    EXPECT_EQ(stored(*inlines[i]), f.bytes);
  }
}

TEST(LineTables, SlickFullScaleIsThePolynomialAtFullDisplacementTruncated) {
  auto slick = MakeDefaultSlickCoeffs();
  // The first coefficient multiplies the fifth power and the fifth the first power. At 0.9 the
  // first row sums to 22807.09 - 30326.25 + 17838.63 - 3393.33 + 1110.96 = 8037.09, and the
  // constructor keeps 8037.
  EXPECT_NEAR(EvalSlickPolynomial(*slick[0], 0.9), 8037.08856, 1e-9);
  EXPECT_NEAR(EvalSlickPolynomial(*slick[1], 0.9), 6631.3071, 1e-9);
  EXPECT_EQ(slick[0]->m_dFullScaleTension, 8037.0);
  EXPECT_EQ(slick[1]->m_dFullScaleTension, 6631.0);
  EXPECT_EQ(EvalSlickPolynomial(*slick[0], 0.0), 0.0);                         // no constant term
  EXPECT_EQ(OSlickCoeff("x", 0, 0, 0, 0, 1.0, 0.7).m_dFullScaleTension, 0.0);  // not rounded up
}

TEST(LineEntryRecords, LoadFieldByFieldFromEitherStringForm) {
  const std::vector<double> seven = {1.5, -2.25, 3, 4, 5, 0.75, 1234};
  const std::vector<double> nine = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
  ByteBuilder f;
  test::appendLineEntry(f, "0.125\xB0", seven);
  // The second record is built by hand because appendLineEntry writes only the short string form.
  // It directly follows the first, so it loads correctly only if the first stopped exactly at its
  // end.
  f.wide(u"1/2\u00B0");
  std::size_t end = f.placeholder();
  f.u32(1);
  for (double v : nine) f.f64(v);
  f.patchEnd(end);

  platform::Archive ar = platform::Archive::forLoading(f.bytes);
  OSlickCoeff slick;
  slick.Serialize(ar);
  OInlineTenCal line;
  line.Serialize(ar);
  EXPECT_EQ(std::string(slick.m_szDiameter), "0.125\xB0");
  EXPECT_EQ(slickValues(slick), seven);
  EXPECT_EQ(std::string(line.m_szLabel), "1/2\xB0");
  EXPECT_EQ(inlineValues(line), nine);
  EXPECT_EQ(ar.remaining(), 0u);
}

// All 60 characters are consumed although 49 are kept; otherwise the numbers after the name would
// be read from the wrong place. The 16 bytes of the newer version are passed over by means of the
// end word, and the marker after them proves it.
TEST(LineEntryRecords, LongNamesAreCutAndNewerVersionsSkippedToTheirEnd) {
  const std::string sixty(60, 'L');
  ByteBuilder f;
  test::appendLineEntry(f, sixty, {1, 2, 3, 4, 5, 6, 7}, 3, Bytes(16, 0xAB));
  f.u32(0x5A5A5A5A);
  platform::Archive ar = platform::Archive::forLoading(f.bytes);
  OSlickCoeff slick;
  slick.Serialize(ar);
  EXPECT_EQ(std::string(slick.m_szDiameter), sixty.substr(0, 49));
  EXPECT_EQ(slick.m_dFullScaleTension, 7);
  EXPECT_EQ(ar.read<std::uint32_t>(), 0x5A5A5A5Au);
}

TEST(LineEntryRecords, VersionZeroKeepsTheNumbersAndStaysAfterTheVersion) {
  ByteBuilder f;
  // The end word 9999 lies far past this short archive, yet loading succeeds: for version 0 it is
  // neither checked nor followed, and reading goes on right after the version word.
  f.str("3/8").u32(9999).u32(0).u32(0x11223344);
  platform::Archive ar = platform::Archive::forLoading(f.bytes);
  // Starts from the 5/16 row, so the test can tell what was replaced: the name becomes "3/8" while
  // the nine numbers stay those of 5/16.
  OInlineTenCal line = *MakeDefaultInlineTenCals()[1];
  line.Serialize(ar);
  EXPECT_EQ(std::string(line.m_szLabel), "3/8");
  EXPECT_EQ(inlineValues(line), test::defaultInlineRows()[1].second);
  EXPECT_EQ(ar.read<std::uint32_t>(), 0x11223344u);
}

TEST(LineEntryRecords, DamagedRecordsRaiseArchiveErrors) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  ByteBuilder good;
  test::appendLineEntry(good, "0.092", {1, 2, 3, 4, 5, 6, 7});
  ByteBuilder endBeforeFields = good;
  // The end word is at offset 6. The value 10 points just behind that word, before the version,
  // and the other patch gives 71 for a record of 70 bytes. Both must raise an error instead of
  // moving the archive there.
  endBeforeFields.patch(6, 10);
  ByteBuilder endPastFile = good;
  endPastFile.patch(6, static_cast<std::uint32_t>(good.size() + 1));
  ByteBuilder hugeName;
  hugeName.bytes = {0xFF, 0xFE, 0xFF, 0x30, 0x00};
  const Case cases[] = {
      {"truncated in the doubles", Bytes(good.bytes.begin(), good.bytes.end() - 3)},
      {"truncated in the name", Bytes(good.bytes.begin(), good.bytes.begin() + 3)},
      {"end before the fields", endBeforeFields.bytes},
      {"end past the file", endPastFile.bytes},
      {"string longer than the file", hugeName.bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Archive ar = platform::Archive::forLoading(c.bytes);
    OSlickCoeff slick;
    EXPECT_THROW(slick.Serialize(ar), platform::ArchiveError);
  }
}

}  // namespace
}  // namespace korvane
