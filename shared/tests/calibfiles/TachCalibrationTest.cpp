/*
 * Exercises CCalibTach against tach files spelled out as bytes. One test follows a single path
 * from no file, through the factory file made on first read, to a longer newer file and a copy
 * written back from it. The other feeds damaged or foreign files and checks that neither the
 * object nor the file changes. Messages are caught by a recording prompter, so a silent read can
 * be told from a refused one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibTach.h"
#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/tests/calibframe/RefusedRead.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;
using korvane::test::expectRefused;
using korvane::test::RefusedFile;

// 9 + 13 bytes of header, one section ending at 51.
const Bytes kFactoryTach =
    ByteBuilder().str("TACH_CAL").str("Factory cals").u32(51).u32(1).i32(1).i32(1).f64(100.0).i32(0).str("");

// Channel 5, settings word 7, factor 60, spare 3, title "Rotor", in a
// version-2 section with one more double.
Bytes rotorFile(double factor = 60.0) {
  // The title ends at 54 but the section end says 70, so a reader has to go on to the stored end
  // and not stop after the last field it knows.
  return ByteBuilder()
      .str("TACH_CAL")
      .str("Rotor cals")  // 9 + 11 -> 20
      .u32(70)
      .u32(2)
      .i32(5)
      .i32(7)
      .f64(factor)
      .i32(3)
      .str("Rotor")  // 20 + 8 + 20 + 6 -> 54
      .f64(1.0)
      .u32(0xEEEEEEEE)
      .u32(0xEEEEEEEE);  // -> 70
}

TEST(TachCalibrationFile, FactoryFileAndFieldsReadBack) {
  platform::ScopedRecordingPrompter prompter;
  const std::string path = "C:\\Vessikon\\Korvane\\Calibration\\Rotondo\\Rotondo.cal";
  std::filesystem::create_directories(platform::nativePath("C:\\Vessikon\\Korvane\\Calibration"));
  CCalibTach tach;
  // The path must still be absent here: the read then creates the factory file, with its last
  // folder, and succeeds without a message.
  ASSERT_TRUE(tach.ReadCalFile(path));
  EXPECT_EQ(korvane::test::readBytes(platform::nativePath(path)), kFactoryTach);
  EXPECT_TRUE(prompter->texts().empty());

  korvane::test::writeBytes(platform::nativePath(path), rotorFile());
  ASSERT_TRUE(tach.ReadCalFile(path));
  for (const char* stored : {"first read", "written and read again"}) {
    SCOPED_TRACE(stored);
    EXPECT_EQ(tach.m_nChannel, 5);
    EXPECT_EQ(tach.m_nSettingsWord, 7);
    EXPECT_EQ(tach.m_dFactor, 60.0);
    EXPECT_EQ(tach.m_nSpareWord, 3);
    EXPECT_EQ(tach.m_strTitle, "Rotor");
    TachSettings settings;
    // A name set beforehand shows that GetSettings fills the calibration fields and leaves the
    // device's name alone.
    settings.strName = "device's own";
    tach.GetSettings(settings);
    EXPECT_EQ(settings.dFactor, 60.0);
    EXPECT_EQ(settings.nChannel, 5);
    EXPECT_EQ(settings.nSettingsWord, 7);
    EXPECT_EQ(settings.strName, "device's own");

    ASSERT_TRUE(tach.WriteFactoryCalFile("C:\\TachCopy\\copy.cal"));
    // A fresh object makes the second pass depend on the copy alone. Its name is the factory one
    // because the writer does not carry "Rotor cals" over.
    tach = CCalibTach();
    ASSERT_TRUE(tach.ReadCalFile("C:\\TachCopy\\copy.cal"));
    EXPECT_EQ(tach.m_strName, "Factory cals");
  }
}

TEST(TachCalibrationFile, RefusedFilesKeepTheValuesAndTheBytes) {
  const std::string path = "C:\\TachRefused\\t.cal";
  const std::string damaged = korvane::CalibrationFileFrame::DamagedText(path);
  const RefusedFile cases[] = {
      {"line-thickness file", ByteBuilder().str("LINETHICKNESS_CAL").str("x"),
       "It is not a line tach calibration file!"},
      {"factor not finite", rotorFile(HUGE_VAL), damaged},
      {"cut in the title", korvane::test::truncated(rotorFile(), 50), damaged},
  };
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    CCalibTach tach;
    tach.m_dFactor = 42.0;
    expectRefused(path, c, [&] { return tach.ReadCalFile(path); });
    EXPECT_EQ(tach.m_dFactor, 42.0);
    // The file cut at 50 bytes still holds channel 5 and factor 60 in full, so the default channel
    // 1 shows that nothing is taken over from a partly read file.
    EXPECT_EQ(tach.m_nChannel, 1);
  }
}

}  // namespace
}  // namespace korvane
