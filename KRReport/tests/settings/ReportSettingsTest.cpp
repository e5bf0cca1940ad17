// The report settings file against hand-made bytes of its layouts, and the
// trace presets of the graph format.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "KRReport/settings/ReportSettingsFile.h"
#include "platform/messagebox/Prompter.h"
#include "shared/files/SuiteFolders.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

// Lays out settings files as hand-built bytes, loads them and checks the fields, then checks the
// bytes and messages that saving and damage produce. Two builders supply the current layout, one
// with the default values and one with distinct values, while the older layouts are spelled out in
// their own test. The file tests share fixed paths, so the fixture clears both files first, and a
// recording prompter collects messages so that their number and text can be compared. The last two
// tests use no files and cover typed numbers and trace presets.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a test loads it. Opening truncates, so no tail of a longer earlier file remains.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Layout 3 as the program writes it, spelled field by field.
ByteBuilder Layout3(std::u16string_view logo = u"", std::string_view interval = "1.000000") {
  ByteBuilder b;
  // The third word is the layout number and the fourth the number of Y divisions.
  b.u32(0).u32(0).u32(3).u32(10);
  // The order is template, sample interval, logo path, logo scale, transducer, calibration date.
  b.wide(u"").wide(interval).wide(logo).wide("1.000000").wide(u"").wide(u"");
  // These spellings must stay as they are, because the saved defaults are compared with them byte
  // for byte.
  b.u32(3).wide("Pressure").wide("Seconday Pressure").wide("Auxilary Pressure");
  return b;
}

class ReportSettingsTest : public ::testing::Test {
 protected:
  // The folders are created first because one test removes the settings folder altogether.
  // Removing a file that does not exist is no error here.
  void SetUp() override {
    korvane::CreateSuiteFolders();
    std::filesystem::remove(ReportSettingsFile::ReportPath());
    std::filesystem::remove(ReportSettingsFile::DefaultPath());
  }
};

TEST_F(ReportSettingsTest, TheDefaultsAreWrittenByteForByteAndPrivately) {
  ReportSettings settings;
  EXPECT_FALSE(LoadReportSettings(settings));  // no file: the defaults stay
  ASSERT_TRUE(SaveReportSettings(settings));
  const Bytes written = ReadFile(ReportSettingsFile::ReportPath());
  // A string takes 4 bytes plus 2 per character: 16 for the words, 56 for six strings, 4 for the
  // name count and 20 + 38 + 38 for the names make 172.
  EXPECT_EQ(written.size(), 172u);
  EXPECT_EQ(written, Layout3().bytes);
  struct stat info {};
  ASSERT_EQ(::stat(ReportSettingsFile::ReportPath().c_str(), &info), 0);
  // The mask drops the file type bits, leaving read and write for the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A layout-3 file whose reserved words and name count differ from what is written.
ByteBuilder Filled(std::uint32_t reserved, std::uint32_t nameCount) {
  ByteBuilder b;
  b.u32(reserved).u32(reserved).u32(3).u32(8);
  b.wide(u"C:\\T\\job.kpt").wide("0.250000").wide(u"C:\\logo.png").wide("2.500000");
  // `nameCount` is only the number stored; three names follow whatever it says.
  b.wide(u"Xdcr \u00e9").wide(u"24-01-02").u32(nameCount).wide("P1").wide("P2").wide("P3");
  return b;
}

TEST_F(ReportSettingsTest, ALayout3FileLoadsWhateverItsNameCountAndIsWrittenBackAsRead) {
  // The count claims five names where three exist, so a loader that trusted it would run past the
  // end.
  WriteFile(ReportSettingsFile::ReportPath(), Filled(7, 5));
  ReportSettings settings;
  ASSERT_TRUE(LoadReportSettings(settings));
  EXPECT_EQ(settings.m_nAppYDivisions, 8);
  EXPECT_EQ(settings.m_strDefaultTemplate, u"C:\\T\\job.kpt");
  EXPECT_DOUBLE_EQ(settings.m_dSampleInterval, 0.25);
  EXPECT_EQ(settings.m_strLogoFile, u"C:\\logo.png");
  EXPECT_DOUBLE_EQ(settings.m_dLogoScale, 2.5);
  EXPECT_EQ(settings.m_strLastTransducer, u"Xdcr \u00e9");
  EXPECT_EQ(settings.m_strLastCalibrationDate, u"24-01-02");
  EXPECT_EQ(settings.m_strPressureNames[2], u"P3");
  ASSERT_TRUE(SaveReportSettings(settings));
  // Saving normalises what loading ignored: the reserved words return to 0 and the count to 3.
  EXPECT_EQ(ReadFile(ReportSettingsFile::ReportPath()), Filled(0, 3).bytes);
}

// The older layouts: N = 7 (layout 1, no transducer or date) and N = 9 (layout 2).
TEST_F(ReportSettingsTest, OlderLayoutsLoad) {
  for (std::uint32_t names : {7u, 9u}) {
    ByteBuilder b;
    // The third word is the layout number, 1 for seven names and 2 for nine.
    b.u32(0).u32(0).u32(names == 7 ? 1 : 2).u32(0).wide("a").str("b");  // 8-bit strings read too
    // Auto-scale 3 and 12 divisions come before the name count in these layouts.
    b.u32(3).u32(12).u32(names);
    for (std::uint32_t i = 0; i < 7; ++i) b.wide("n");
    if (names > 7) b.wide("x");
    if (names > 8) b.wide("y");
    b.wide("z").wide(u"C:\\Raw").wide(u"C:\\Graphs").wide("w");
    b.wide(u"C:\\t.kpt").wide("0.500000").wide(u"C:\\l.bmp").wide("0.750000");
    // Layout 1 holds neither of these two strings, and both fields must then stay empty.
    if (names > 7) b.wide(u"Quartz 10k");
    if (names > 8) b.wide(u"2023-05-06");
    // The two pairs after the count 2 and the single string after the count 1 have to be stepped
    // over exactly, or the pressure names behind them are read from the wrong place.
    b.u32(0).u32(2).wide("h1").wide("d1").wide("h2").wide("d2").u32(1).wide("k");
    b.wide("Casing").wide("Tubing").wide("Annulus").u32(0);
    WriteFile(ReportSettingsFile::ReportPath(), b);

    ReportSettings settings;
    ASSERT_TRUE(LoadReportSettings(settings)) << names;
    EXPECT_EQ(settings.m_nAppAutoScale, 3);
    EXPECT_EQ(settings.m_nAppYDivisions, 12);
    EXPECT_EQ(settings.m_strRawDataFolder, u"C:\\Raw");
    EXPECT_EQ(settings.m_strGraphFolder, u"C:\\Graphs");
    EXPECT_EQ(settings.m_strDefaultTemplate, u"C:\\t.kpt");
    EXPECT_DOUBLE_EQ(settings.m_dSampleInterval, 0.5);
    EXPECT_EQ(settings.m_strLogoFile, u"C:\\l.bmp");
    EXPECT_DOUBLE_EQ(settings.m_dLogoScale, 0.75);
    EXPECT_EQ(settings.m_strLastTransducer, names > 7 ? u"Quartz 10k" : u"");
    EXPECT_EQ(settings.m_strLastCalibrationDate, names > 8 ? u"2023-05-06" : u"");
    EXPECT_EQ(settings.m_strPressureNames[0], u"Casing");
    EXPECT_EQ(settings.m_strPressureNames[2], u"Annulus");
  }
}

// The damaged files beside the settings file, kept under "<stem>.damaged-<time><ext>".
std::vector<std::filesystem::path> KeptAside(const std::string& stem) {
  // The prefix includes ".damaged-", so the settings file itself does not match. Directory order
  // is unspecified, which is why callers check the number found before using the first entry.
  std::vector<std::filesystem::path> kept;
  for (const auto& entry :
       std::filesystem::directory_iterator(ReportSettingsFile::ReportPath().parent_path()))
    if (entry.path().filename().string().starts_with(stem + ".damaged-")) kept.push_back(entry.path());
  return kept;
}

// A damaged file keeps what was read before the damage, says so once naming
// the file, and a damaged "report.kps" is kept aside before the exit's save
// writes the values over its name.
TEST_F(ReportSettingsTest, ADamagedFileKeepsTheValuesBeforeTheDamageAndIsKeptAsideWithOneMessage) {
  const Bytes whole = Filled(0, 3);
  const auto cutAt = [&](std::size_t size) { return Bytes(whole.begin(), whole.begin() + size); };
  // The template path starts at byte 16, the sample interval at 44, the logo path at 64.
  const auto intervalRead = [](const ReportSettings& s) {
    // The logo path is the field that breaks, and it stays empty rather than holding a part of the
    // string.
    EXPECT_EQ(s.m_nAppYDivisions, 8);
    EXPECT_EQ(s.m_strDefaultTemplate, u"C:\\T\\job.kpt");
    EXPECT_DOUBLE_EQ(s.m_dSampleInterval, 0.25);
    EXPECT_TRUE(s.m_strLogoFile.empty());
  };
  const auto allButTheLastName = [](const ReportSettings& s) {
    EXPECT_EQ(s.m_strLogoFile, u"C:\\logo.png");
    EXPECT_DOUBLE_EQ(s.m_dLogoScale, 2.5);
    EXPECT_EQ(s.m_strLastCalibrationDate, u"24-01-02");
    EXPECT_EQ(s.m_strPressureNames[1], u"P2");
    // The third name was cut short, so its default survives while the two before it are replaced.
    EXPECT_EQ(s.m_strPressureNames[2], u"Auxilary Pressure");
  };
  const auto divisionsRead = [](const ReportSettings& s) {
    EXPECT_EQ(s.m_nAppYDivisions, 8);
    EXPECT_TRUE(s.m_strDefaultTemplate.empty());
    EXPECT_DOUBLE_EQ(s.m_dSampleInterval, 1.0);
  };
  const auto defaults = [](const ReportSettings& s) {
    EXPECT_EQ(s.m_nAppYDivisions, 10);
    EXPECT_TRUE(s.m_strDefaultTemplate.empty());
    EXPECT_DOUBLE_EQ(s.m_dSampleInterval, 1.0);
  };
  Bytes flipped = whole;
  flipped[65] ^= 0x01;  // the logo path's marker 0xFFFE becomes 0xFFFF: a 32-bit length follows
  // The template path claims a length far beyond the character that follows it. The division count
  // stands in front of it and is therefore kept.
  ByteBuilder hugeLength;
  hugeLength.u32(0).u32(0).u32(3).u32(8).raw(
      {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'x', 0});
  Bytes random(300);
  // A formula instead of a random source gives the same bytes on each run, so a failure can be
  // repeated.
  for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<std::uint8_t>(i * 7919 % 251);
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(const ReportSettings&)> kept;
    // When not zero, the file is extended to this size after writing, which avoids writing out 2
    // GiB of data.
    std::uint64_t sparseSize = 0;
  };
  const Case cases[] = {
      {"empty", {}, defaults},
      {"cut in the words", cutAt(10), defaults},
      {"cut in the logo path", cutAt(80), intervalRead},
      {"cut in the last name", Bytes(whole.begin(), whole.end() - 3), allButTheLastName},
      {"a flipped string marker", flipped, intervalRead},
      {"a string length past the end", hugeLength, divisionsRead},
      {"random bytes", random, [](const ReportSettings&) {}},
      {"2 GiB sparse", {}, defaults, std::uint64_t{2} << 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework calls SetUp once per test, not once per row, so the loop repeats it.
    SetUp();
    // A file kept aside by the previous row would otherwise be counted in the check for exactly
    // one.
    for (const auto& old : KeptAside("report")) std::filesystem::remove(old);
    WriteFile(ReportSettingsFile::ReportPath(), c.bytes);
    if (c.sparseSize != 0) std::filesystem::resize_file(ReportSettingsFile::ReportPath(), c.sparseSize);
    // The recorder must be in place before the load that raises the message, and a new one per row
    // starts the count at zero.
    platform::ScopedRecordingPrompter prompter;
    ReportSettings settings;
    EXPECT_FALSE(LoadReportSettings(settings));
    c.kept(settings);
    ASSERT_EQ(prompter->texts().size(), 1u);
    EXPECT_NE(prompter->texts()[0].find("C:\\Vessikon\\report.kps"), std::string::npos)
        << prompter->texts()[0];
    EXPECT_NE(prompter->texts()[0].find("C:\\Vessikon\\report.damaged-"), std::string::npos);

    const std::vector<std::filesystem::path> kept = KeptAside("report");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".kps");
    // The huge file is compared by size only, since reading it back would take 2 GiB of memory,
    // and it is deleted at once to keep it out of later rows.
    if (c.sparseSize != 0) {
      EXPECT_EQ(std::filesystem::file_size(kept[0]), c.sparseSize);
      std::filesystem::remove(kept[0]);
    } else {
      EXPECT_EQ(ReadFile(kept[0]), c.bytes);
    }
    // The exit's save writes the values held; the damaged bytes stay aside.
    ASSERT_TRUE(SaveReportSettings(settings));
    // A second load proves that the save left a whole file with the same values, and the message
    // count shows that it raised no further message.
    ReportSettings again;
    ASSERT_TRUE(LoadReportSettings(again));
    c.kept(again);
    EXPECT_EQ(prompter->texts().size(), 1u);
  }
}

// "default.kps" is never written: a damaged one is named and left where it is.
TEST_F(ReportSettingsTest, ADamagedDefaultFileIsNamedAndLeftInPlace) {
  const Bytes whole = Filled(0, 3);
  // Byte 90 is where the logo path ends, 64 + 4 + 2 x 11, so the cut falls between two fields and
  // the logo scale is the first one lacking.
  const Bytes cut(whole.begin(), whole.begin() + 90);
  WriteFile(ReportSettingsFile::DefaultPath(), cut);
  platform::ScopedRecordingPrompter prompter;
  ReportSettings settings;
  EXPECT_FALSE(LoadReportSettings(settings));
  EXPECT_EQ(settings.m_strDefaultTemplate, u"C:\\T\\job.kpt");
  ASSERT_EQ(prompter->texts().size(), 1u);
  EXPECT_NE(prompter->texts()[0].find("C:\\Vessikon\\default.kps"), std::string::npos);
  EXPECT_EQ(ReadFile(ReportSettingsFile::DefaultPath()), cut);
  EXPECT_TRUE(KeptAside("default").empty());
}

TEST_F(ReportSettingsTest, ASaveThatFailsIsToldNamingTheFile) {
  // Without its folder the file cannot be created, which makes the save fail; the fixture restores
  // the folder for the next test.
  std::filesystem::remove_all(ReportSettingsFile::ReportPath().parent_path());
  platform::ScopedRecordingPrompter prompter;
  EXPECT_FALSE(SaveReportSettings(ReportSettings()));
  ASSERT_EQ(prompter->texts().size(), 1u);
  // rfind with position 0 returns 0 only if the message begins with this text, so more may follow
  // the path.
  EXPECT_EQ(
      prompter->texts()[0].rfind("The report settings could not be saved to\nC:\\Vessikon\\report.kps", 0),
      0u)
      << prompter->texts()[0];
}

TEST_F(ReportSettingsTest, DefaultKpsIsReadUntilReportKpsExists) {
  WriteFile(ReportSettingsFile::DefaultPath(), Layout3(u"C:\\from-default.png"));
  ReportSettings settings;
  ASSERT_TRUE(LoadReportSettings(settings));
  EXPECT_EQ(settings.m_strLogoFile, u"C:\\from-default.png");
  settings.m_dLogoScale = 3.0;
  // The save goes to "report.kps" even though the values came from "default.kps".
  ASSERT_TRUE(SaveReportSettings(settings));

  // Changing the default file afterwards shows which one the next load takes: the old logo path
  // must come back.
  WriteFile(ReportSettingsFile::DefaultPath(), Layout3(u"C:\\other.png"));
  ReportSettings again;
  ASSERT_TRUE(LoadReportSettings(again));
  EXPECT_EQ(again.m_strLogoFile, u"C:\\from-default.png");
  EXPECT_DOUBLE_EQ(again.m_dLogoScale, 3.0);
}

TEST_F(ReportSettingsTest, StoredNumbersThatAreNoFiniteNumberReadAsZero) {
  // Such a text does not count as damage: the load succeeds and the interval becomes 0 instead of
  // keeping its default of 1.
  for (std::string_view text : {"abc", "inf", "nan", "1e999"}) {
    WriteFile(ReportSettingsFile::ReportPath(), Layout3(u"", text));
    ReportSettings settings;
    ASSERT_TRUE(LoadReportSettings(settings));
    EXPECT_EQ(settings.m_dSampleInterval, 0.0) << text;
  }
}

TEST(ReportSettingsText, TypedNumbersAreCheckedAndTheIntervalTruncatedToFiveMilliseconds) {
  struct Case {
    std::u16string_view text;
    double interval;
  };
  // Values such as 0.29 have no exact binary form, so plain truncation could land a step lower, at
  // 0.285; yet 0.1449999 must still drop to 0.14. Negative and non-finite input gives 0, and large
  // values stop at 86400, the seconds in a day.
  for (const Case& c : {Case{u"1.237", 1.235}, Case{u"0.004", 0.0}, Case{u"0.0049", 0.0}, Case{u"2", 2.0},
                        Case{u"x", 0.0}, Case{u"-3", 0.0}, Case{u"inf", 0.0}, Case{u"1e300", 86400.0},
                        Case{u"0.145", 0.145}, Case{u"0.29", 0.29}, Case{u"1.005", 1.005},
                        Case{u"86399.995", 86399.995}, Case{u"0.1449999", 0.14}}) {
    // The comparison is exact, so the result must be the very double that the decimal literal
    // gives.
    EXPECT_EQ(SampleIntervalFromText(c.text), c.interval) << std::string(c.text.begin(), c.text.end());
  }
  // The number at the front is used and the text after it ignored.
  EXPECT_DOUBLE_EQ(LogoScaleFromText(u"0.5xyz"), 0.5);
  EXPECT_DOUBLE_EQ(LogoScaleFromText(u"nan"), 0.0);
  EXPECT_EQ(SampleIntervalText(1.235), u"1.24");  // shown as the dialog shows it
  EXPECT_EQ(LogoScaleText(1.0), u"1.000");
}

TEST(GraphFormatPresets, ASameCodeReplacesAndANewCodeAppendsByPosition) {
  GraphFormat format;
  for (std::uint32_t code : {0x101u, 0x102u, 0x3u, 0x7u})
    format.SaveTracePreset({code, 1, 2, 0xFF, 100.0, 0.0});
  // This code is already present, so its entry is overwritten and the list stays at four. The
  // upper limit stands before the lower one in the initialiser.
  format.SaveTracePreset({0x102, 2, 3, 0xFF00, 50.0, -5.0});
  ASSERT_EQ(format.TracePresets().size(), 4u);
  // The name comes from the position, not the code: 0x7 sits at index 3.
  EXPECT_EQ(format.TracePresets()[3].Name(), u"YAxis3");
  GRAPHAXIS_T out;
  ASSERT_TRUE(format.GetTracePreset(0x102, out));
  EXPECT_EQ(out.LineType, 2u);
  double lower = 0, upper = 0;
  std::uint32_t units = 0;
  ASSERT_TRUE(format.GetTracePresetLimits(0x102, lower, upper, units));
  EXPECT_EQ(lower, -5.0);
  EXPECT_EQ(upper, 50.0);
  EXPECT_EQ(units, 3u);
  EXPECT_FALSE(format.GetTracePresetLimits(0x999, lower, upper, units));

  // Side and index together choose the code: right with index 1 reads this field, left with index
  // 0 the one below.
  format.m_dwRightTraceType2 = 0x7;
  format.m_dwLeftTraceType = 0x55;
  // The nines are markers that show which fields the call overwrites.
  GRAPHAXIS_T slot{0, 9, 9, 9, 9.0, 9.0};
  EXPECT_TRUE(format.GetTracePresetFor(GraphFormat::kRight, 1, slot));
  EXPECT_EQ(slot.AxisType, 0x7u);
  EXPECT_EQ(slot.LineType, 1u);
  slot = {0, 9, 9, 9, 9.0, 9.0};
  // No preset was saved for 0x55, so the call reports false.
  EXPECT_FALSE(format.GetTracePresetFor(GraphFormat::kLeft, 0, slot));
  EXPECT_EQ(slot.AxisType, 0x55u);  // only the code is set
  EXPECT_EQ(slot.LineType, 9u);
}

}  // namespace
}  // namespace krreport
