/*
 * Exercises CCalibLineThick, which keeps a list of ranges and a selected index, against hand-made
 * files. The builders produce a header with the selection and the count, followed by records that
 * each carry an end offset, a name and a version. The tests read such files with ReadCalFile, look
 * at the list and at what GetCurrent copies out, and write the list back. They also pin down how
 * an odd selection, a record without fields, an empty list and a damaged file are settled.
 */
#include <gtest/gtest.h>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibLineThick.h"
#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/tests/calibframe/RefusedRead.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;
using korvane::test::expectRefused;
using korvane::test::RefusedFile;

// 18 + 13 bytes of header, the section ending at 51, the count, one record 55..110.
const Bytes kFactoryLineThick = ByteBuilder()
                                    .str("LINETHICKNESS_CAL")
                                    .str("Factory cals")
                                    .u32(51)
                                    .u32(1)
                                    .i32(1)
                                    .i32(0)
                                    .i32(0)
                                    .u32(1)
                                    .u32(110)
                                    .str("100 mm")
                                    .i32(1)
                                    .i32(0)
                                    .f64(1.0)
                                    .f64(1.0)
                                    .f64(0.0)
                                    .i32(0)
                                    .i32(1)
                                    .i32(1);

// Longer than the 24 characters a range name keeps, so reading it also tests the shortening.
const std::string kLongName(30, 'L');

// Header 18 + 5 -> 23, section -> 43, count -> 47 (the count and the flags as given).
ByteBuilder header(std::uint32_t count, std::int32_t noSelection = 0, std::int32_t index = 1) {
  // The section end of 43 fits the name "Gage" only: 18 + 5 = 23, plus 20 bytes for offset,
  // version and three words. Another name would need another offset.
  return std::move(ByteBuilder()
                       .str("LINETHICKNESS_CAL")
                       .str("Gage")
                       .u32(43)
                       .u32(1)
                       .i32(1)
                       .i32(noSelection)
                       .i32(index)
                       .u32(count));
}

// Two ranges: "Range A" (47..103) and a long-named version-2 range with one
// more word (103..186).
Bytes twoRanges(std::int32_t noSelection = 0, std::int32_t index = 1) {
  // The default index of 1 selects the second, long-named range; records are counted from 0.
  ByteBuilder b = header(2, noSelection, index);
  // The record takes 4 bytes of offset, 8 of name, 8 for version and first word, 24 for three
  // doubles and 12 for the last three words: 47 + 56 = 103.
  b.u32(103).str("Range A").i32(1).i32(11).f64(50.0).f64(4.0).f64(0.5).i32(12).i32(3).i32(8);
  // The 31-byte name and the extra word make this one 83 bytes, 103 + 83 = 186. A reader that
  // knows only version 1 fields gets past the extra word by the offset.
  b.u32(186).str(kLongName).i32(2).i32(0).f64(100.0).f64(2.5).f64(0.5).i32(0).i32(6).i32(20).u32(0xEEEEEEEE);
  return b;
}

TEST(LineThicknessCalibrationFile, FactoryFileAndDefaultRange) {
  platform::ScopedRecordingPrompter prompter;
  const std::string path = "C:\\Vessikon\\Korvane\\Calibration\\Line Thickness\\Filumet.cal";
  std::filesystem::create_directories(platform::nativePath("C:\\Vessikon\\Korvane\\Calibration"));
  CCalibLineThick calib;
  ASSERT_TRUE(calib.ReadCalFile(path));
  EXPECT_EQ(korvane::test::readBytes(platform::nativePath(path)), kFactoryLineThick);
  CLineThickness range;
  // A value the factory range does not have, so the 0.0 expected below shows that GetCurrent
  // overwrote the caller's object.
  range.m_dZeroReading = 9.0;
  ASSERT_TRUE(calib.GetCurrent(range));
  EXPECT_EQ(range.GetName(), "100 mm");
  EXPECT_EQ(range.m_dFullScaleValue, 1.0);
  EXPECT_EQ(range.m_dFullScaleReading, 1.0);
  EXPECT_EQ(range.m_dZeroReading, 0.0);
  EXPECT_EQ(range.m_nChannel, 1);
  EXPECT_EQ(range.m_nDamping, 1);
  EXPECT_TRUE(prompter->texts().empty());
}

TEST(LineThicknessCalibrationFile, ReadsRangesAndWritesThemBack) {
  const std::string path = "C:\\LineThickRead\\two.cal";
  korvane::test::writeBytes(platform::nativePath(path), twoRanges());
  CCalibLineThick calib;
  ASSERT_TRUE(calib.ReadCalFile(path));
  // The first pass checks the hand-made file, the second the copy made at the end of the first,
  // with the same expectations. That way a field lost or moved in writing shows up in the second
  // pass.
  for (const char* pass : {"read", "written and read again"}) {
    SCOPED_TRACE(pass);
    ASSERT_EQ(calib.m_aryRanges.size(), 2u);
    // Refers to an object held by calib's list, which is replaced at the end of the pass, so it
    // must not be used after that assignment.
    const CLineThickness& a = *calib.m_aryRanges[0];
    EXPECT_EQ(a.GetName(), "Range A");
    EXPECT_EQ(a.m_nFirst, 11);
    EXPECT_EQ(a.m_dFullScaleValue, 50.0);
    EXPECT_EQ(a.m_dFullScaleReading, 4.0);
    EXPECT_EQ(a.m_dZeroReading, 0.5);
    EXPECT_EQ(a.m_nSecond, 12);
    EXPECT_EQ(a.m_nChannel, 3);
    EXPECT_EQ(a.m_nDamping, 8);
    CLineThickness current;
    ASSERT_TRUE(calib.GetCurrent(current));
    // The file holds 30 letters, of which 24 are kept.
    EXPECT_EQ(current.GetName(), std::string(24, 'L'));
    EXPECT_EQ(current.m_dFullScaleValue, 100.0);
    EXPECT_EQ(current.m_nChannel, 6);
    EXPECT_EQ(current.m_nDamping, 20);

    ASSERT_TRUE(calib.WriteFactoryCalFile("C:\\LineThickRead\\copy.cal"));
    // Starts from a fresh object so that no range of the earlier read can stand in for one missing
    // from the copy.
    calib = CCalibLineThick();
    ASSERT_TRUE(calib.ReadCalFile("C:\\LineThickRead\\copy.cal"));
    EXPECT_EQ(calib.m_strName, "Factory cals");
  }
}

TEST(LineThicknessCalibrationFile, SelectionAndRecordsWithoutFields) {
  const std::string path = "C:\\LineThickSelect\\s.cal";
  struct Case {
    std::int32_t noSelection, index;
    std::int32_t settledIndex;
    bool current;
  };
  // With two ranges the valid indexes are 0 and 1. The no-selection flag is cleared and sends the
  // index to 0, even though 1 would be valid; a negative index goes to 0 too. An index past the
  // end is kept as it is, and GetCurrent then returns false instead of picking a range.
  for (const Case& c : {Case{1, 1, 0, true}, Case{0, -3, 0, true}, Case{0, 2, 2, false}}) {
    SCOPED_TRACE(c.index);
    korvane::test::writeBytes(platform::nativePath(path), twoRanges(c.noSelection, c.index));
    CCalibLineThick calib;
    ASSERT_TRUE(calib.ReadCalFile(path));
    EXPECT_EQ(calib.m_nNoSelection, 0);
    EXPECT_EQ(calib.m_nSelectedIndex, c.settledIndex);
    CLineThickness range;
    EXPECT_EQ(calib.GetCurrent(range), c.current);
  }

  // A record of version 0 holds a name only: the next one starts right after.
  ByteBuilder b = header(2, 0, 0);
  // The offset of 999 lies far past the end of the file: it must not be followed or checked for
  // version 0, or the file would be refused or the next record lost.
  b.u32(999).str("Blank").i32(0);                                                        // 47 -> 61
  b.u32(114).str("Next").i32(1).i32(0).f64(3.0).f64(1.0).f64(0.0).i32(0).i32(2).i32(4);  // 61 -> 114
  korvane::test::writeBytes(platform::nativePath(path), b);
  CCalibLineThick calib;
  ASSERT_TRUE(calib.ReadCalFile(path));
  ASSERT_EQ(calib.m_aryRanges.size(), 2u);
  EXPECT_EQ(calib.m_aryRanges[0]->GetName(), "Blank");
  // No value was stored for this range, so it shows the default of 1.0, while 3.0 below proves
  // that the second record was read from the right place.
  EXPECT_EQ(calib.m_aryRanges[0]->m_dFullScaleValue, 1.0);
  EXPECT_EQ(calib.m_aryRanges[1]->m_dFullScaleValue, 3.0);
}

TEST(LineThicknessCalibrationFile, EmptyListGetsTheDefaultRangeInMemoryOnly) {
  platform::ScopedRecordingPrompter prompter;
  const std::string path = "C:\\LineThickEmpty\\e.cal";
  // The file ends right after its count of 0, at byte 47, with the no-selection flag set and an
  // index of 4 that fits no list.
  const Bytes empty = header(0, 1, 4);
  korvane::test::writeBytes(platform::nativePath(path), empty);
  CCalibLineThick calib;
  ASSERT_TRUE(calib.ReadCalFile(path));
  ASSERT_EQ(calib.m_aryRanges.size(), 1u);
  EXPECT_EQ(calib.m_aryRanges[0]->GetName(), "100 mm");
  EXPECT_EQ(calib.m_nSelectedIndex, 0);
  // The default range is not written back: a valid file with no ranges stays as the user left it,
  // unlike a missing file, which is created.
  EXPECT_EQ(korvane::test::readBytes(platform::nativePath(path)), empty);
  EXPECT_TRUE(prompter->texts().empty());
}

TEST(LineThicknessCalibrationFile, RefusedFilesKeepTheValuesAndTheBytes) {
  const std::string path = "C:\\LineThickRefused\\r.cal";
  const std::string damaged = korvane::CalibrationFileFrame::DamagedText(path);
  const Bytes good = twoRanges();
  // The huge count comes in a file of 47 bytes, so it has to be refused from the size rather than
  // by making room for the records. The cut at 150 falls inside the second record's first double
  // (146 to 154), after a first range that is complete.
  const RefusedFile cases[] = {
      {"flow file", ByteBuilder().str("KORVANE_FLOW_CAL").str("x"),
       "It is not a line thickness calibration file!"},
      {"count beyond the bytes", header(0x7FFFFFFF), damaged},
      {"second range cut", korvane::test::truncated(good, 150), damaged},
  };
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    CCalibLineThick calib;
    calib.m_nSelectedIndex = 3;
    expectRefused(path, c, [&] { return calib.ReadCalFile(path); });
    // A new object has no ranges until a read succeeds. The list must therefore stay empty even
    // where the first record was good, and the index must stay 3 although the file's own was
    // already passed.
    EXPECT_TRUE(calib.m_aryRanges.empty());
    EXPECT_EQ(calib.m_nSelectedIndex, 3);
  }
}

}  // namespace
}  // namespace korvane
