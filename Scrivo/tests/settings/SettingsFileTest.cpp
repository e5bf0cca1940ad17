// The logger's settings file, byte for byte against hand-made files, and the
// two one-line path files beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "Scrivo/settings/LoggerValues.h"
#include "Scrivo/settings/PathFiles.h"
#include "Scrivo/settings/SettingsFile.h"
#include "Scrivo/settings/StoredChannels.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/ByteBuilder.h"

namespace scrivo {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

constexpr char kPath[] = "C:\\Vessikon\\Korvane\\Scrivo.gauge";

// LoadSettings and SaveSettings take the Windows path; the tests use the mapped host path to read,
// plant or remove the same file directly.
std::filesystem::path nativeSettings() { return platform::nativePath(kPath); }

// A section: placeholder end, version 1, the fields, the end patched.
template <typename Fields>
void section(ByteBuilder& b, Fields fields) {
  // The end is known only after the fields are written, so its place is reserved first and filled
  // in by patchEnd. A reader can then step over fields it does not know.
  std::size_t end = b.placeholder();
  b.u32(1);
  fields(b);
  b.patchEnd(end);
}

void engineSection(ByteBuilder& b, std::vector<std::uint32_t> ranges) {
  section(b, [&](ByteBuilder& s) {
    s.u32(static_cast<std::uint32_t>(ranges.size()));
    for (std::uint32_t r : ranges) s.u32(r);
    s.u32(4).f64(1.0).f64(1.0).f64(1.0).f64(1.0);
  });
}

// The file that the defaults give, built from the section tables, with the
// engine's ranges and the channel entries as given.
Bytes defaultFile(std::vector<std::uint32_t> ranges = {0, 0, 0, 0},
                  std::vector<std::vector<std::uint32_t>> channels = {}, std::uint32_t pasonCodes = 19) {
  ByteBuilder b;
  b.str("SCRIVO_GAUGE").str("Scrivo gauge").u32(1);
  // This end word belongs to the whole file. It sits at byte 30: 12 characters plus one more byte
  // for each of the two strings, 26 in all, then the 4-byte version.
  std::size_t end = b.placeholder();
  b.u32(0).f64(1.0).u32(1).u32(1);
  engineSection(b, ranges);
  section(b, [](ByteBuilder& s) { s.u32(0).u32(0).u32(0).u32(0).u32(0).u32(1).u32(0).u32(3).u32(0); });
  section(b, [](ByteBuilder& s) { s.u32(0).u32(60).u32(0).i32(0).i32(0); });
  section(b, [&](ByteBuilder& s) {
    s.u32(0).str("COM1");
    // The first word is the size of the block, 28: three 32-bit words make 12, three 16-bit words
    // 6, three bytes 3, and the next line adds five characters and one 16-bit word, 7.
    s.u32(28).u32(9600).u32(0x5013).u16(0).u16(0).u16(0).u8(8).u8(0).u8(0);
    s.u8(0).u8(0).u8(0).u8(0).u8(0).u16(0);  // the DCB's characters and its last reserved word
    s.u32(1).u32(0).u32(0).u32(0).u32(5).u32(pasonCodes);
    // The usual 19 codes are zero, as in the defaults. Another count numbers them from 1, so 21
    // gives 1 to 21 and a test can tell which codes were kept.
    for (std::uint32_t i = 0; i < pasonCodes; ++i) s.u32(pasonCodes == 19 ? 0 : i + 1);
  });
  section(b, [](ByteBuilder& s) { s.u32(1).u32(0).u32(0).u32(1).u32(0).u32(0); });
  b.u32(static_cast<std::uint32_t>(channels.size()));
  for (const auto& fields : channels) {
    section(b, [&](ByteBuilder& s) {
      for (std::uint32_t v : fields) s.u32(v);
    });
  }
  // The file's own end is zero until patched, like every section's.
  b.patch(end, 0);
  b.patchEnd(end);
  return b.bytes;
}

// googletest builds a new fixture for each test, so the recorded messages start empty, and
// TearDown removes the settings file so that the next test does not find it. Removing a file that
// is not there is no error.
class SettingsFileTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(nativeSettings()); }
  platform::ScopedRecordingPrompter prompter;
};

TEST_F(SettingsFileTest, TheDefaultsAreWrittenAsTheSectionTablesSay) {
  SettingsFile settings;
  EXPECT_EQ(LoadSettings(kPath, settings), SettingsLoad::Missing);
  EXPECT_TRUE(prompter->shown().empty());
  ASSERT_TRUE(SaveSettings(kPath, settings, false));
  EXPECT_EQ(korvane::test::readBytes(nativeSettings()), defaultFile());
}

TEST_F(SettingsFileTest, EverySectionRoundTrips) {
  SettingsFile s;
  s.name = "Rig 7";
  s.dataType = 5;
  s.saveInterval = 2.5;
  s.askCleanUp = 0;
  s.engine = {{3, 2, 1, 0}, {0.5, 2.0, 4.0, 8.0}};
  // Each unit here differs from its default, so a field that was not stored cannot pass by chance.
  // Volume 5 and temperature 1 are also the highest values that survive the clamping.
  s.units = {1, 2, 4, 3, 4, 0, 5, 0, 1};
  s.window = {1, 300, 1, -1200, 45};
  s.serial.outputOn = 1;
  s.serial.portName = "COM4";
  s.serial.dcb[4] = 0x80;  // 115200 baud
  s.serial.dcb[5] = 0xC2;
  s.serial.dcb[6] = 0x01;
  s.serial.separator = 2;
  s.serial.dateFormat = 4;
  s.serial.outputItems = {0, 1, 4, 5};
  s.serial.protocol = 1;
  s.serial.packetPeriod = 10;
  s.serial.pasonCodes[18] = 718;
  s.text = {0, 1, 3, 5, 1, {0, 1, 7}};
  s.channels = {{4, 2, 1, 1, 1, 1, 0xFF0000, 0, 2}, {13, 1, 0, 1, 1, 0, 0x004080, 3, 7}};
  ASSERT_TRUE(SaveSettings(kPath, s, false));

  SettingsFile r;
  ASSERT_EQ(LoadSettings(kPath, r), SettingsLoad::Read);
  EXPECT_EQ(r.name, "Rig 7");
  EXPECT_EQ(r.dataType, 5u);
  EXPECT_EQ(r.saveInterval, 2.5);
  EXPECT_EQ(r.askCleanUp, 0u);
  EXPECT_EQ(r.engine.ranges, s.engine.ranges);
  EXPECT_EQ(r.engine.averagingTimes, s.engine.averagingTimes);
  EXPECT_EQ(r.units.speed, 2u);
  EXPECT_EQ(r.units.volume, 5u);
  EXPECT_EQ(r.units.temperature, 1u);
  EXPECT_EQ(r.window.left, -1200);
  EXPECT_EQ(r.window.graphTimeFrame, 300u);
  EXPECT_EQ(r.serial.portName, "COM4");
  EXPECT_EQ(r.serial.dcb, s.serial.dcb);
  EXPECT_EQ(r.serial.outputItems, s.serial.outputItems);
  EXPECT_EQ(r.serial.pasonCodes, s.serial.pasonCodes);
  EXPECT_EQ(r.serial.packetPeriod, 10u);
  EXPECT_EQ(r.text.outputKinds, s.text.outputKinds);
  EXPECT_FALSE(r.text.ElapsedTime());  // Date and Time are both columns
  EXPECT_EQ(r.text.dateFormat, 5u);
  EXPECT_EQ(r.channels, s.channels);

  // A new data type goes in without channel entries.
  ASSERT_TRUE(SaveSettings(kPath, s, true));
  // r still holds the two channels of the first load, so an empty list here also shows that
  // LoadSettings replaces earlier contents.
  ASSERT_EQ(LoadSettings(kPath, r), SettingsLoad::Read);
  EXPECT_TRUE(r.channels.empty());
  EXPECT_EQ(r.dataType, 5u);
}

TEST_F(SettingsFileTest, SixRangesGiveTheFirstFourAndSurplusPasonCodesAreSkipped) {
  // The two surplus ranges push later words 8 bytes on, and the codes 20 and 21 do the same in the
  // serial section. Fields read afterwards are right only if the reader goes on from each
  // section's end.
  korvane::test::writeBytes(nativeSettings(),
                            defaultFile({3, 2, 1, 1, 3, 3}, {{4, 0, 1, 1, 1, 1, 0xFF, 0xFFFFFFFF, 0}}, 21));
  SettingsFile r;
  ASSERT_EQ(LoadSettings(kPath, r), SettingsLoad::Read);
  EXPECT_EQ(r.engine.ranges, (std::array<std::uint32_t, 4>{3, 2, 1, 1}));
  EXPECT_EQ(r.units.flowRateTime, 3u);  // the next section is found through the engine section's end
  EXPECT_EQ(r.serial.pasonCodes[0], 1u);
  EXPECT_EQ(r.serial.pasonCodes[18], 19u);
  EXPECT_EQ(r.text.dateFormat, 1u);  // and the one after the serial section
  ASSERT_EQ(r.channels.size(), 1u);
  EXPECT_EQ(r.channels[0].nTrace, 0xFFFFFFFFu);
}

// The nine 9s go through a save and a load, and only the result is checked, so the clamping may
// happen on either side. The limits differ by unit: depth ends at 1, volume at 5.
TEST_F(SettingsFileTest, OutOfRangeUnitsAreClamped) {
  SettingsFile big;
  big.units = {9, 9, 9, 9, 9, 9, 9, 9, 9};
  ASSERT_TRUE(SaveSettings(kPath, big, false));
  SettingsFile r;
  ASSERT_EQ(LoadSettings(kPath, r), SettingsLoad::Read);
  EXPECT_EQ(r.units.depth, 1u);
  EXPECT_EQ(r.units.tension, 4u);
  EXPECT_EQ(r.units.volume, 5u);
  EXPECT_EQ(r.units.flowRateTime, 3u);
  EXPECT_EQ(r.units.temperature, 1u);
}

TEST_F(SettingsFileTest, AForeignOrDamagedFileGivesTheMessageAndDefaultsAndIsLeftUntouched) {
  // Ranges of 1 differ from the default 0, so values taken over from a partly read file before the
  // failure would show in the check below.
  Bytes good = defaultFile({1, 1, 1, 1});
  // Sixty bytes keep the strings, the version and the end word, so the loader must notice that the
  // file stops before the end it states.
  Bytes cut(good.begin(), good.begin() + 60);
  Bytes foreign = ByteBuilder().str("KORVANE_GAUGE").str("Scrivo gauge").u32(1).u32(0).bytes;
  ByteBuilder patched;
  patched.raw(good).patch(30, 0x7FFFFFFF);  // the file's end word past the file
  for (const Bytes& bytes : {cut, foreign, patched.bytes}) {
    korvane::test::writeBytes(nativeSettings(), bytes);
    prompter->clear();
    SettingsFile r;
    EXPECT_EQ(LoadSettings(kPath, r), SettingsLoad::NotSettingsFile);
    EXPECT_EQ(prompter->texts(), std::vector<std::string>{"It is not the Scrivo gauge file!"});
    EXPECT_EQ(r.engine.ranges, (std::array<std::uint32_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(r.units.tach, 1u);
    EXPECT_EQ(korvane::test::readBytes(nativeSettings()), bytes);
  }
}

// A settings file far larger than one can be (even beyond memory), or a
// pipe in its place, is refused before it is read, with the same message.
TEST_F(SettingsFileTest, AnOversizedFileOrAPipeIsRefusedUnreadWithTheMessage) {
  const std::filesystem::path path = nativeSettings();
  std::filesystem::create_directories(path.parent_path());
  for (const char* kind : {"oversized", "pipe"}) {
    std::filesystem::remove(path);
    if (std::string(kind) == "pipe") {
      // Opening a pipe for reading normally waits for a writer, and there is none here, so a
      // loader that opened it before checking its kind would hang the test.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      std::ofstream(path).close();
      std::filesystem::resize_file(path, std::uintmax_t{1} << 40);  // sparse: no disk taken
    }
    prompter->clear();
    SettingsFile r;
    EXPECT_EQ(LoadSettings(kPath, r), SettingsLoad::NotSettingsFile) << kind;
    EXPECT_EQ(prompter->texts(), std::vector<std::string>{"It is not the Scrivo gauge file!"}) << kind;
    EXPECT_TRUE(std::filesystem::exists(path)) << kind << " is kept";
  }
}

TEST(StoredChannels, ReplaceTheStoredFieldsOfTheBuiltEntriesAndDropThoseBeyondTheList) {
  std::vector<DATASETTINGS_T> list(2);
  list[1].strKey = "Heftor";
  list[1].dwProcessId = 77;
  const std::vector<StoredChannel> stored{{0, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF},
                                          {4, 3, 1, 1, 1, 0, 0xFF0000, 2, 0},
                                          {5, 0, 1, 1, 1, 1, 1, 1, 1}};
  // Entries match by position, so the third stored one has no partner in the two-entry list and is
  // dropped. 0xFFFFFFFF turns into -1 in the signed nSlot.
  ApplyStoredChannels(stored, list);
  EXPECT_EQ(list[0].nSlot, -1);
  EXPECT_EQ(list[1].nUnit, 3);
  EXPECT_EQ(list[1].crColour, 0xFF0000u);
  EXPECT_EQ(list[1].strKey, "Heftor");  // not stored: as built
  EXPECT_EQ(list[1].dwProcessId, 77u);
  EXPECT_EQ(StoredChannelsOf(list), (std::vector<StoredChannel>(stored.begin(), stored.begin() + 2)));
}

TEST_F(SettingsFileTest, TheRecordingFolderFileFallsBackToTheDefaultFolderAndIsRewritten) {
  const auto file = platform::nativePath(kDataFilePathFile);
  std::filesystem::create_directories(platform::nativePath("C:\\Korvane Data"));
  std::filesystem::create_directories(platform::nativePath("C:\\Jobs\\Well 4"));
  std::filesystem::create_directories(file.parent_path());

  // The temporary stream closes at the end of the statement, so the text can be read back on the
  // next line. The spaces, the carriage return and the trailing backslash must all go.
  std::ofstream(file) << "  C:\\Jobs\\Well 4\\  \r\n";
  EXPECT_EQ(ReadDataFilePath(), "C:\\Jobs\\Well 4");

  // The test makes no such folder, so the default is returned and also written into the file in
  // place of the old line.
  std::ofstream(file) << "C:\\Gone\n";
  EXPECT_EQ(ReadDataFilePath(), "C:\\Korvane Data");
  const Bytes rewritten = korvane::test::readBytes(file);
  EXPECT_EQ(std::string(rewritten.begin(), rewritten.end()), "C:\\Korvane Data\n");
  std::filesystem::remove(file);
  EXPECT_EQ(GetDataFolder(), "C:\\Korvane Data\\");
  EXPECT_EQ(QueryLoggerValue(kDataFileValue), "C:\\Korvane Data");
}

TEST_F(SettingsFileTest, TheTextEditorFileHoldsOneTrimmedLine) {
  EXPECT_EQ(ReadTextEditorPath(), "");
  // The newline is added on writing and trimmed on reading, so the caller gets back just the path
  // it gave.
  ASSERT_TRUE(WriteTextEditorPath("/usr/bin/mousepad"));
  const Bytes bytes = korvane::test::readBytes(platform::nativePath(kTextEditorPathFile));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "/usr/bin/mousepad\n");
  EXPECT_EQ(ReadTextEditorPath(), "/usr/bin/mousepad");
}

}  // namespace
}  // namespace scrivo
