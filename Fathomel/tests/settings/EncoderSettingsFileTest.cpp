// The encoder settings file and the .enc record against hand-made bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Fathomel/settings/EncoderRecordFile.h"
#include "Fathomel/settings/EncoderSettingsFile.h"
#include "platform/files/WindowsPath.h"
#include "testsupport/ByteBuilder.h"

namespace fathomel {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

// Section: u32 end position (absolute), u32 version, body.
Bytes Section(std::size_t start, std::uint32_t version, const Bytes& body) {
  // The end position counts from the start of the file and includes the 8 header bytes. An 84-byte
  // body at position 0 ends at 92, and the same body placed next ends at 184.
  return ByteBuilder().u32(static_cast<std::uint32_t>(start + 8 + body.size())).u32(version).raw(body).bytes;
}

// Builds an encoder page body of 84 bytes, the fields packed without padding. The three parameters
// are what the tests vary; the remaining fields have the values of a default page.
Bytes EncoderBody(std::uint32_t pulses, std::uint32_t reverse, double minDepth) {
  return ByteBuilder()
      .u32(pulses)
      .u32(reverse)
      .f64(minDepth)
      .i32(0)  // minimum depth in metres
      .f64(1.0)
      .i32(0)  // wheel 1.0 m
      .f64(1.0)
      .u32(1)
      .i32(0)  // wear, straight line counter, circumference
      .f64(1.0)
      .i32(1)
      .f64(1.0)  // line 1.0 cm, one wheel rev per encoder rev
      .u32(0)
      .u32(0)
      .u32(0)
      .i32(-1)  // display boxes, auto-detect, speed
      .bytes;
}

// Sections appended one after the other, each with its absolute end.
struct SectionedFile {
  Bytes bytes;
  // The bytes gathered so far give the start of the new section, so sections must be added in file
  // order for their end positions to be right.
  void add(std::uint32_t version, const Bytes& body) {
    const Bytes section = Section(bytes.size(), version, body);
    bytes.insert(bytes.end(), section.begin(), section.end());
  }
};

// The file that the defaults of a run without a file write.
Bytes DefaultsFile() {
  SectionedFile file;
  // The order is fixed: primary encoder, secondary encoder, units, alarms, line. By default the
  // primary has 0 pulses, which is no usable scale, and the secondary has 500.
  file.add(1, EncoderBody(0, 0, -100.0));
  file.add(1, EncoderBody(500, 0, -100.0));
  // Four unsigned words, then the decimals for thickness (0) and for depth (1), 24 bytes in all.
  file.add(1, ByteBuilder().u32(0).u32(0).u32(0).u32(0).i32(0).i32(1).bytes);
  file.add(2, ByteBuilder().u32(0).u32(0).i32(0).f64(0).u32(0).i32(0).bytes);  // alarms, with the speed unit
  // E-line as the type, a diameter of 0.25 and a stretch coefficient of 1.94.
  file.add(1, ByteBuilder().u32(0).f64(0.25).f64(1.94).bytes);
  return file.bytes;
}

// Returns the settings whether or not the reading got to the end. A caller that needs to know
// passes a flag to receive the result.
EncoderSettings Read(const Bytes& bytes, bool* complete = nullptr) {
  platform::Archive ar = platform::Archive::forLoading(bytes);
  EncoderSettings settings;
  const bool ok = settings.Read(ar);
  if (complete != nullptr) *complete = ok;
  return settings;
}

TEST(EncoderSettingsFile, DefaultsWriteTheSectionsByteForByte) {
  platform::Archive ar = platform::Archive::forStoring();
  EncoderSettings::Defaults().Write(ar);
  // Comparing whole buffers also catches a wrong end position or version word, which a write
  // followed by a read could hide.
  EXPECT_EQ(ar.bytes(), DefaultsFile());
}

TEST(EncoderSettingsFile, ReadsEverySectionOfAHandMadeFile) {
  SectionedFile file;
  file.add(1, EncoderBody(1000, 1, 10.0));
  file.add(1, EncoderBody(360, 0, -5.0));
  // Speed unit 2 is ft/min. The thickness decimals precede the depth decimals, here 2 and then 3.
  file.add(1, ByteBuilder().u32(1).u32(2).u32(1).u32(1).i32(2).i32(3).bytes);
  // Version 1 of the alarms: the limit of 10.0 is followed at once by the number of depths and the
  // depths themselves, with no speed unit between them.
  file.add(1, ByteBuilder().u32(1).u32(1).i32(1).f64(10.0).u32(2).f64(100.0).f64(200.0).bytes);
  file.add(1, ByteBuilder().u32(1).f64(0.125).f64(3.5).bytes);
  bool complete = false;
  const EncoderSettings s = Read(file.bytes, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(s.m_primary.m_nPulsesPerRev, 1000u);
  EXPECT_EQ(s.m_primary.m_bReverse, 1u);
  EXPECT_EQ(s.m_primary.m_dMinimumDepth, 10.0);
  EXPECT_EQ(s.m_secondary.m_nPulsesPerRev, 360u);
  EXPECT_EQ(s.m_units.GetSpeedLabel(), "ft/min");
  EXPECT_EQ(s.m_units.m_nThicknessDecimals, 2);
  EXPECT_EQ(s.m_units.m_nDepthDecimals, 3);
  EXPECT_EQ(s.m_alarms.m_aryDepths, (std::vector<double>{100.0, 200.0}));
  // Version 1 did not keep the limit's unit: it reads as metres per minute.
  EXPECT_EQ(s.m_alarms.m_nSpeedUnit, -1);
  double limit = 0;
  EXPECT_TRUE(s.m_alarms.GetSpeedAlarm(limit));
  // Metres per minute is the unit the limit is returned in, so the 10.0 comes back unconverted.
  EXPECT_EQ(limit, 10.0);
  // Slickline, and the stored coefficient stays in effect over the polynomial's.
  EXPECT_EQ(s.m_line.m_lineStretch.m_nLineType, 1u);
  EXPECT_EQ(s.m_line.m_lineStretch.m_dCoefficient, 3.5);
  EXPECT_DOUBLE_EQ(s.m_line.m_lineStretch.m_dK, 3.5 / 120000.0);
}

// Writing uses version 2, so the unit survives the round trip. The stored limit stays 10 in
// ft/min, and GetSpeedAlarm converts it: 10 * 0.3048 = 3.048 m/min.
TEST(EncoderSettingsFile, AlarmsVersionTwoKeepsTheSpeedUnit) {
  EncoderSettings s = EncoderSettings::Defaults();
  s.m_alarms.m_nSpeedUnit = 2;
  s.m_alarms.m_dSpeedLimit = 10.0;
  s.m_alarms.m_bSpeedAlarm = 1;
  platform::Archive ar = platform::Archive::forStoring();
  s.Write(ar);
  const EncoderSettings back = Read(ar.bytes());
  EXPECT_EQ(back.m_alarms.m_nSpeedUnit, 2);
  double limit = 0;
  EXPECT_TRUE(back.m_alarms.GetSpeedAlarm(limit));
  EXPECT_DOUBLE_EQ(limit, 3.048);
}

TEST(EncoderSettingsFile, AVersionZeroSectionIsSkippedRightBehindItsVersionWord) {
  SectionedFile file;
  file.add(1, EncoderBody(1000, 0, 0.0));
  file.add(1, EncoderBody(500, 0, 0.0));
  // The end word 0xEEEEEEEE lies far beyond the file. Following it would lose the remaining
  // sections, so the reader has to go on at the byte after the version.
  file.bytes.insert(file.bytes.end(),
                    {0xEE, 0xEE, 0xEE, 0xEE, 0, 0, 0, 0});  // units: any end word, version 0
  file.add(1, ByteBuilder().u32(1).u32(0).i32(0).f64(0).u32(1).f64(150.0).bytes);
  file.add(1, ByteBuilder().u32(0).f64(0.25).f64(1.94).bytes);
  bool complete = false;
  const EncoderSettings s = Read(file.bytes, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(s.m_units.m_nDepthDecimals, 1);  // as constructed
  // Finding the depth of 150 shows that reading resumed exactly at the alarms section.
  EXPECT_EQ(s.m_alarms.m_aryDepths, std::vector<double>{150.0});
}

TEST(EncoderSettingsFile, DecimalsFromTheFileAreClamped) {
  struct Case {
    std::int32_t depth, thickness, wantDepth, wantThickness;
  };
  // Depth decimals are kept within 1 to 3 and thickness decimals within 0 to 3, so the depth's 0
  // rises to 1 while the thickness's 0 is allowed.
  for (const Case& c : {Case{0, -1, 1, 0}, Case{7, 9, 3, 3}, Case{2, 1, 2, 1}}) {
    Bytes file = DefaultsFile();
    // Units section body starts at 2 encoder sections (8 + 84 bytes each) + 8.
    const std::size_t units = 2 * (8 + 84) + 8;
    const Bytes decimals = ByteBuilder().i32(c.thickness).i32(c.depth).bytes;
    // The units body starts at byte 192. Its four leading words take 16 bytes, so the two decimals
    // lie at 208, thickness first.
    std::copy(decimals.begin(), decimals.end(), file.begin() + static_cast<long>(units + 16));
    const EncoderSettings s = Read(file);
    EXPECT_EQ(s.m_units.m_nDepthDecimals, c.wantDepth);
    EXPECT_EQ(s.m_units.m_nThicknessDecimals, c.wantThickness);
  }
}

TEST(EncoderSettingsFile, ATruncatedFileGivesDefaultsForWhatWasNotReadAndStaysUntouched) {
  Bytes file = DefaultsFile();
  // A primary page with 1000 pulses, then the file cut inside the units section.
  file[8] = 0xE8;
  file[9] = 0x03;
  // Leaves 196 bytes: both encoder sections whole, then the units header and 4 of the 24 bytes of
  // its body.
  file.resize(2 * (8 + 84) + 12);
  const std::string stored = "C:\\Vessikon\\Korvane\\Calibration\\Fathomel\\Fathomel.Encoder";
  const auto native = platform::nativePath(stored);
  std::filesystem::create_directories(native.parent_path());
  std::ofstream(native, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  std::vector<std::string> log;
  const EncoderSettings s = LoadEncoderFile(stored, [&](const std::string& line) { log.push_back(line); });
  // The default would be 0, so this value can have come only from the file: sections read before
  // the cut are kept.
  EXPECT_EQ(s.m_primary.m_nPulsesPerRev, 1000u);  // read
  EXPECT_EQ(s.m_secondary.m_nPulsesPerRev, 500u);
  const EncoderSettings defaults = EncoderSettings::Defaults();
  EXPECT_EQ(s.m_units.m_nDepthDecimals, defaults.m_units.m_nDepthDecimals);
  EXPECT_EQ(s.m_alarms.m_nSpeedUnit, defaults.m_alarms.m_nSpeedUnit);
  EXPECT_EQ(s.m_line.m_lineStretch.m_dCoefficient, 1.94);
  // Loading does not write the repaired settings back, so the damaged file keeps its length.
  EXPECT_EQ(std::filesystem::file_size(native), file.size());
  ASSERT_FALSE(log.empty());
}

TEST(EncoderSettingsFile, NoFileGivesTheDefaultsAndSavingCreatesTheProgramFolderOnly) {
  const auto calibration = platform::nativePath("C:\\Vessikon\\Korvane\\Calibration");
  // Clears the whole folder tree, since another test writes an encoder file to this same path.
  std::filesystem::remove_all(calibration.parent_path());
  std::string path;
  EXPECT_FALSE(FindEncoderFile("D:", path));
  // The path is filled in even when no file is found, and the caller uses it for loading and
  // saving.
  EXPECT_EQ(path, "C:\\Vessikon\\Korvane\\Calibration\\Fathomel\\Fathomel.Encoder");
  std::vector<std::string> log;
  const EncoderSettings s = LoadEncoderFile(path, [&](const std::string& line) { log.push_back(line); });
  EXPECT_EQ(log, (std::vector<std::string>{"Encoder file does not exist.", "Generate default encoder values.",
                                           "Use Default Encoder Settings"}));
  EXPECT_EQ(s.m_primary.m_nPulsesPerRev, 0u);
  // Saving creates the last folder of the path but not the one above it. It fails here and
  // succeeds once the calibration folder exists.
  EXPECT_FALSE(SaveEncoderFile(path, s, [](const std::string&) {}));  // the calibration folder is missing
  std::filesystem::create_directories(calibration);
  EXPECT_TRUE(SaveEncoderFile(path, s, [](const std::string&) {}));
  EXPECT_TRUE(FindEncoderFile("D:", path));
}

// Five doubles, four unit codes, two counts and a reserved word: 40 + 16 + 8 + 4 = 68 bytes. Many
// values differ from the defaults, so a field that was not read shows up.
Bytes RecordFixture() {
  return ByteBuilder()
      .f64(-12.5)
      .f64(0.6096)
      .f64(1.01)
      .f64(9.5)
      .f64(2.0)  // depth, wheel, wear, line, wheel revs
      .i32(1)
      .i32(3)
      .i32(1)
      .i32(0)  // units: feet, inches, diameter, mm
      .u32(600)
      .u32(1)  // pulses, reverse
      .u32(0)  // reserved
      .bytes;
}

TEST(EncoderRecordFile, ReadsAndWritesTheSixtyEightBytes) {
  const Bytes bytes = RecordFixture();
  // Guards the fixture itself: with a wrong length the checks below would say nothing about the
  // fields.
  ASSERT_EQ(bytes.size(), kEncoderRecordSize);
  EncoderPageData page = EncoderPageData::Defaults(0);
  page.m_bDisplayOdometer = 1;  // not in the record: kept
  ASSERT_TRUE(ReadEncoderRecord(bytes, page));
  EXPECT_EQ(page.m_dMinimumDepth, -12.5);
  EXPECT_EQ(page.m_nWheelSizeUnit, 3);
  EXPECT_EQ(page.m_nPulsesPerRev, 600u);
  EXPECT_EQ(page.m_bReverse, 1u);
  EXPECT_EQ(page.m_bDisplayOdometer, 1u);
  // Writing the page back gives the same bytes, the reserved zero included.
  EXPECT_EQ(EncoderRecordBytes(page), bytes);
}

TEST(EncoderRecordFile, AShortRecordIsRefusedAndChangesNothing) {
  Bytes bytes = RecordFixture();
  // 67 bytes, one short. The record is refused as a whole, so the fields that are complete are not
  // taken over either.
  bytes.pop_back();
  EncoderPageData page = EncoderPageData::Defaults(500);
  EXPECT_FALSE(ReadEncoderRecord(bytes, page));
  EXPECT_EQ(page.m_nPulsesPerRev, 500u);
  EXPECT_EQ(page.m_dMinimumDepth, -100.0);
  EXPECT_FALSE(LoadEncoderRecord("C:\\missing.enc", page));
}

}  // namespace
}  // namespace fathomel
