// The display file "Fathomel.Gauge" against hand-made bytes, and the
// application's load, save and message log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/app/DepthGaugeFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/ByteBuilder.h"

namespace fathomel {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

constexpr char kVessikonGaugeFile[] = "C:\\Vessikon\\Korvane\\Calibration\\Fathomel\\Fathomel.Gauge";

// A LOGFONT of 60 bytes: height -40, weight 700, face `face` (no terminator when 32 long).
Bytes LogFontBytes(const std::string& face) {
  ByteBuilder b;
  b.i32(-40).i32(0).i32(0).i32(0).i32(700);
  // Five 32-bit numbers take 20 bytes, these single-byte fields 8 and the face 32, which makes the
  // 60.
  for (int i = 0; i < 8; ++i) b.u8(0);
  Bytes name(32, 0);
  // The face must be at most 32 characters, or the copy runs past the end of `name`.
  std::copy(face.begin(), face.end(), name.begin());
  return b.raw(name).bytes;
}

// The whole file with the given section version; the body only when the version is not 0.
Bytes FileBytes(std::uint32_t version, const std::string& face = "Tahoma", std::uint32_t toolbar = 1) {
  ByteBuilder b;
  b.str("FATHOMEL_GAUGE").str("Fathomel gauge");
  // The body's length depends on the version and the strings, so this field is reserved now and
  // filled by patchEnd after the body is written.
  const std::size_t end = b.placeholder();
  b.u32(version);
  if (version != 0) {
    // Window, fractions and span text differ from the defaults (0.5 against 0.667, "200m" against
    // "100m"), so tests can tell a loaded body from an untouched one.
    b.i32(10).i32(20).i32(610).i32(420);
    b.f64(0.5).f64(0.2).u32(toolbar).u32(1);
    b.raw(LogFontBytes(face));
    b.u32(0x00FF00).u32(0);                              // text colour, plain style
    b.u32(0x0000FF).u32(0).u32(0x408000).u32(0x804000);  // four colours
    b.u32(1).str("200m").str("C:\\w\\a.wsm").str("C:\\e\\b.enc");
    b.u32(1).f64(2.5).f64(1000.25).f64(99.5).f64(3).f64(4).i32(0).i32(1);
  }
  b.patchEnd(end);
  return b.bytes;
}

void WriteStored(const std::string& stored, const Bytes& bytes) {
  const auto native = platform::nativePath(stored);
  std::filesystem::create_directories(native.parent_path());
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the application opens it. Binary mode keeps them from being translated.
  std::ofstream(native, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes ReadStored(const std::string& stored) {
  // A file that cannot be opened gives empty bytes, so a comparison with a fixture fails instead
  // of throwing.
  std::ifstream in(platform::nativePath(stored), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(DepthGaugeFile, WritesTheFixtureByteForByte) {
  const Bytes fixture = FileBytes(1, "Tahoma", 1);
  platform::Archive in = platform::Archive::forLoading(fixture);
  DepthGaugeFile file;
  ASSERT_EQ(file.Read(in), DepthGaugeFile::ReadResult::Body);
  // The round trip alone would also pass if Read and Write mixed up two fields in the same way;
  // these checks tie values to their members.
  EXPECT_EQ(file.m_rcWindow, (std::array<std::int32_t, 4>{10, 20, 610, 420}));
  EXPECT_EQ(file.m_lfOdometer.faceName(), "Tahoma");
  EXPECT_EQ(file.m_session.m_strSpanText, "200m");
  EXPECT_EQ(file.m_session.m_aryOdometers[0], 1000.25);
  EXPECT_EQ(file.m_session.m_nToolBottomUnit, 1);
  platform::Archive out = platform::Archive::forStoring();
  file.Write(out);
  EXPECT_EQ(out.bytes(), fixture);
}

TEST(DepthGaugeFile, DefaultsAreTheDocumentedOnes) {
  platform::Archive out = platform::Archive::forStoring();
  DepthGaugeFile{}.Write(out);
  ByteBuilder b;
  b.str("FATHOMEL_GAUGE").str("Fathomel gauge");
  const std::size_t end = b.placeholder();
  b.u32(1).i32(256).i32(256).i32(768).i32(768).f64(0.667).f64(0.12).u32(0).u32(0);
  Bytes font = LogFontBytes("Arial");
  // The first 20 bytes are the five 32-bit numbers, so this clears -40 and 700 and leaves the
  // face, which starts at byte 28.
  std::fill(font.begin(), font.begin() + 20, 0);  // height and weight 0
  b.raw(font).u32(0).u32(1).u32(0x0000FF).u32(0).u32(0x408000).u32(0x804000);
  b.u32(0).str("100m").str("").str("").u32(0).f64(0).f64(0).f64(0).f64(0).f64(0).i32(-1).i32(-1);
  b.patchEnd(end);
  EXPECT_EQ(out.bytes(), b.bytes);
}

TEST(DepthGaugeFile, FaceNameFillingAllThirtyTwoBytesEndsWithin) {
  platform::Archive in = platform::Archive::forLoading(FileBytes(1, std::string(32, 'F')));
  DepthGaugeFile file;
  ASSERT_EQ(file.Read(in), DepthGaugeFile::ReadResult::Body);
  // The last of the 32 bytes has to become the terminator, so 31 letters of the name remain.
  EXPECT_EQ(file.m_lfOdometer.faceName(), std::string(31, 'F'));
  EXPECT_EQ(file.m_lfOdometer.lfFaceName[31], '\0');
}

class GaugeFileApp : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both folders are searched for the gauge file, so one left by an earlier test would change
    // what the next test finds.
    std::filesystem::remove_all(platform::nativePath("C:\\Vessikon"));
    std::filesystem::remove_all(platform::nativePath("C:\\work"));
  }
  // Declared before the application, so it is in place when the application is built and is
  // destroyed after it.
  platform::ScopedRecordingPrompter prompter;
  CKorvaneApp app{"C:\\work"};
};

TEST_F(GaugeFileApp, LoadTakesTheBodyAndAlwaysHidesTheToolbar) {
  WriteStored(kVessikonGaugeFile, FileBytes(1));
  app.LoadGaugeFile();
  EXPECT_EQ(app.Display().m_dFirstFraction, 0.5);
  // The stored flag is 1. The byte-for-byte test shows that DepthGaugeFile keeps it, so the hiding
  // happens in LoadGaugeFile.
  EXPECT_EQ(app.Display().m_bToolbar, 0u);
  EXPECT_TRUE(prompter->texts().empty());
}

TEST_F(GaugeFileApp, WrongMagicShowsTheMessageAndUsesDefaults) {
  Bytes bytes = FileBytes(1);
  // One changed byte spoils the magic text while the rest of the file stays well formed, so only
  // the magic check can reject it.
  bytes[1] = 'X';
  WriteStored(kVessikonGaugeFile, bytes);
  app.LoadGaugeFile();
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{"Could not read the Fathomel gauge file!"});
  EXPECT_EQ(app.Display().m_rcWindow, DepthGaugeFile{}.m_rcWindow);
  EXPECT_EQ(app.Display().m_session.m_strSpanText, "100m");
}

TEST_F(GaugeFileApp, VersionZeroKeepsOnlyTheName) {
  WriteStored(kVessikonGaugeFile, FileBytes(0));
  app.LoadGaugeFile();
  EXPECT_EQ(app.Display().m_strFileName, "Fathomel gauge");
  EXPECT_EQ(app.Display().m_dFirstFraction, 0.667);
}

TEST_F(GaugeFileApp, CutShortFileGivesDefaultsWithoutRewriting) {
  Bytes bytes = FileBytes(1);
  // Removes the last 32-bit number and one byte of the number before it. The fractions come much
  // earlier and are still complete, yet 0.667 is expected: a failed read must not leave part of
  // the file's values in the display.
  bytes.resize(bytes.size() - 5);
  WriteStored(kVessikonGaugeFile, bytes);
  app.LoadGaugeFile();
  EXPECT_EQ(app.Display().m_dFirstFraction, 0.667);
  EXPECT_EQ(ReadStored(kVessikonGaugeFile), bytes);
}

TEST_F(GaugeFileApp, FileUnderVessikonIsTheOneWrittenBack) {
  WriteStored(kVessikonGaugeFile, FileBytes(1));
  app.LoadGaugeFile();
  // Only this value changes, from 0.2 to 0.25. The span text is checked after the save to show
  // that the other loaded values are written back with it.
  app.Display().m_dSecondFraction = 0.25;
  ASSERT_TRUE(app.SaveGaugeFile());
  std::string path;
  ASSERT_TRUE(app.FindGaugeFile(path));
  EXPECT_EQ(path, kVessikonGaugeFile);
  platform::Archive in = platform::Archive::forLoading(ReadStored(kVessikonGaugeFile));
  DepthGaugeFile back;
  ASSERT_EQ(back.Read(in), DepthGaugeFile::ReadResult::Body);
  EXPECT_EQ(back.m_dSecondFraction, 0.25);
  EXPECT_EQ(back.m_session.m_strSpanText, "200m");
}

TEST_F(GaugeFileApp, WorkingFolderFileWinsOverVessikon) {
  WriteStored(kVessikonGaugeFile, FileBytes(1));
  const std::string local = "C:\\work\\Korvane\\Calibration\\Fathomel\\Fathomel.Gauge";
  // The local file has no body while the other is complete, so the choice is shown to rest on the
  // folder and not on the content.
  WriteStored(local, FileBytes(0));
  std::string path;
  ASSERT_TRUE(app.FindGaugeFile(path));
  EXPECT_EQ(path, local);
}

TEST_F(GaugeFileApp, TwoStartsInOneMinuteShareTheLog) {
  // One fixed time serves both starts, so the test cannot straddle a change of minute and get two
  // log names.
  const platform::FileTime now = platform::fileTimeFromUnixNanoseconds(1'700'000'000'000'000'000);
  ASSERT_TRUE(app.OpenMessageLog(now));
  app.WriteLog("first");
  CKorvaneApp second("C:\\work");
  ASSERT_TRUE(second.OpenMessageLog(now));
  second.WriteLog("second");
  EXPECT_EQ(app.MessageLogPath(), second.MessageLogPath());
  // Both applications still have the log open, so their text must have reached the file by now.
  // SetUp does not clear the log folder, and a search works whatever the log already holds.
  std::ifstream in(platform::nativePath(app.MessageLogPath()));
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("  first\n"), std::string::npos);
  EXPECT_NE(text.find("  second\n"), std::string::npos);
  // rfind from position 0 can only match at the start, which makes this a prefix check.
  EXPECT_EQ(app.MessageLogPath().rfind("C:\\FathomelMSG\\Fathomel-", 0), 0u);
}

}  // namespace
}  // namespace fathomel
