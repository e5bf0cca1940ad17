/*
 * Tests the frame shared by calibration files: a magic string, a name, then sections that each
 * begin with their absolute end offset and a version. Write and WriteSection are compared with
 * literal bytes, and Read and ReadSection are run over newer, wide-string, damaged and missing
 * files. twoSections builds the usual input, and readTwoSections decodes it into Values so a test
 * can compare fields and the final position. Counts taken from a file are checked against the
 * bytes left.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CalibrationFileFrame.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Archive;
using platform::ArchiveError;
using test::ByteBuilder;
using test::Bytes;
using Frame = CalibrationFileFrame;

// The frame does not know the kind of file, so the caller supplies the magic to expect and the
// text to show when another one is found.
const Frame::Kind kKind{"TEST_CAL", [](const std::string& path) { return path + " is not a test file!"; }};

// A file of the common layout: magic, name, a version-1 section {i32, string}
// and a section of version `secondVersion` {f64} followed by `extraWords`.
ByteBuilder twoSections(std::uint32_t secondVersion, std::uint32_t extraWords = 0) {
  ByteBuilder b;
  b.str("TEST_CAL").str("Factory cals");                   // 9 + 13 -> 22
  b.u32(40).u32(1).i32(7).str("title");                    // 22 + 8 + 4 + 6 -> 40
  // Extra words move the end along with them, so the file stays well formed: three words give 56 +
  // 12 = 68.
  b.u32(56 + 4 * extraWords).u32(secondVersion).f64(1.5);  // 40 + 16 -> 56
  for (std::uint32_t i = 0; i < extraWords; ++i) b.u32(0xEEEEEEEE);
  return b;
}

// Collects what the callbacks decode; the initial values stay where a read stops early.
struct Values {
  std::string name;
  std::int32_t number = 0;
  std::string title;
  double real = 0.0;
  std::uint32_t secondVersion = 0;
  std::size_t endPosition = 0;
};

Frame::ReadResult readTwoSections(const std::string& path, Values& v) {
  return Frame::Read(path, kKind, [&](Archive& ar, const std::string& name) {
    v.name = name;
    Frame::ReadSection(ar, [&](std::uint32_t) {
      v.number = ar.read<std::int32_t>();
      v.title = ar.readString();
    });
    // ReadSection returns the stored version and moves to the section end, so the position taken
    // next shows whether fields unknown to this callback were passed over.
    v.secondVersion = Frame::ReadSection(ar, [&](std::uint32_t) { v.real = ar.read<double>(); });
    v.endPosition = ar.position();
  });
}

TEST(CalibrationFileFrame, WritesMagicFactoryNameAndPatchedSectionEnds) {
  const std::string path = "C:\\FrameWrite\\Sub\\one.cal";
  // Just the parent is made here; Write has to add "Sub" itself.
  fs::create_directories(platform::nativePath("C:\\FrameWrite"));
  ASSERT_TRUE(Frame::Write(path, "TEST_CAL", [](Archive& ar) {
    Frame::WriteSection(ar, 1, [&] {
      ar.write<std::int32_t>(7);
      ar.writeString("title");
    });
    Frame::WriteSection(ar, 3, [&] { ar.write<double>(1.5); });
  }));
  EXPECT_EQ(test::readBytes(platform::nativePath(path)), twoSections(3).bytes);

  // Only the last folder level is created.
  EXPECT_FALSE(Frame::Write("C:\\FrameMissing\\Deeper\\two.cal", "TEST_CAL", [](Archive&) {}));
  EXPECT_FALSE(fs::exists(platform::nativePath("C:\\FrameMissing")));
}

TEST(CalibrationFileFrame, ReadsKnownFieldsSkipsNewerOnesAndAcceptsWideStrings) {
  const std::string path = "C:\\FrameRead\\newer.cal";
  ByteBuilder newer = twoSections(4, 3);
  test::writeBytes(platform::nativePath(path), newer);
  Values v;
  ASSERT_EQ(readTwoSections(path, v), Frame::ReadResult::Read);
  EXPECT_EQ(v.name, "Factory cals");
  EXPECT_EQ(v.number, 7);
  EXPECT_EQ(v.title, "title");
  EXPECT_EQ(v.real, 1.5);
  EXPECT_EQ(v.secondVersion, 4u);
  // The callback reads 8 bytes and stops at 56; reaching 68 proves that the three extra words were
  // skipped by means of the stored end.
  EXPECT_EQ(v.endPosition, newer.size());

  Bytes wideBytes = ByteBuilder()
                        .wide("TEST_CAL")
                        .wide("Wide")  // -> 32
                        .u32(52)
                        .u32(1)
                        .i32(9)
                        .wide("ab")  // 32 + 8 + 4 + 8 -> 52
                        .u32(68)
                        .u32(1)
                        .f64(2.5);  // 52 + 16 -> 68
  test::writeBytes(platform::nativePath(path), wideBytes);
  ASSERT_EQ(readTwoSections(path, v), Frame::ReadResult::Read);
  EXPECT_EQ(v.name, "Wide");
  EXPECT_EQ(v.title, "ab");
  EXPECT_EQ(v.real, 2.5);
}

TEST(CalibrationFileFrame, VersionZeroSectionHoldsNoFields) {
  // The first end, 999, lies far past these 20 bytes. With version 0 it must be ignored, and
  // reading goes on right after the 8-byte head, where the second section runs from 8 to 20.
  Bytes bytes = ByteBuilder().u32(999).u32(0).u32(20).u32(1).i32(5);
  Archive ar = Archive::forLoading(bytes);
  bool called = false;
  EXPECT_EQ(Frame::ReadSection(ar, [&](std::uint32_t) { called = true; }), 0u);
  EXPECT_FALSE(called);
  EXPECT_EQ(ar.position(), 8u);
  std::int32_t next = 0;
  Frame::ReadSection(ar, [&](std::uint32_t) { next = ar.read<std::int32_t>(); });
  EXPECT_EQ(next, 5);
}

TEST(CalibrationFileFrame, RefusedFilesShowAMessageAndStayUntouched) {
  platform::ScopedRecordingPrompter prompter;
  const Bytes good = twoSections(1);
  // The section head fills bytes 11 to 19, so an end of 12 points back into the head itself.
  const Bytes endBeforeFields = ByteBuilder().str("TEST_CAL").str("x").u32(12).u32(1).i32(1).str("");
  // The fields here are complete and stop at 24; the stored end of 400 reaches beyond the file.
  const Bytes endPastFile = ByteBuilder().str("TEST_CAL").str("x").u32(400).u32(1).i32(1).str("");
  struct Case {
    const char* what;
    Bytes bytes;
    std::string message;  // for the stored path below
  };
  const std::string path = "C:\\FrameRefused\\bad.cal";
  const Case cases[] = {
      {"other magic", ByteBuilder().str("KORVANE_CAL").str("Factory cals"), path + " is not a test file!"},
      {"empty file", {}, Frame::DamagedText(path)},
      {"cut in a string", test::truncated(good, 30), Frame::DamagedText(path)},
      {"cut in a section", test::truncated(good, 44), Frame::DamagedText(path)},
      {"end before the fields", endBeforeFields, Frame::DamagedText(path)},
      {"end past the file", endPastFile, Frame::DamagedText(path)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One prompter serves all cases, so the earlier message has to go before the list is compared
    // with exactly one text.
    prompter->clear();
    test::writeBytes(platform::nativePath(path), c.bytes);
    Values v;
    EXPECT_EQ(readTwoSections(path, v), Frame::ReadResult::Refused);
    EXPECT_EQ(prompter->texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(test::readBytes(platform::nativePath(path)), c.bytes);
  }

  // Something exists at this path but cannot be read as a file. It must count as refused, with its
  // own message, and not as missing.
  prompter->clear();
  const std::string folderPath = "C:\\FrameRefused\\folder.cal";
  fs::create_directories(platform::nativePath(folderPath));
  Values v;
  EXPECT_EQ(readTwoSections(folderPath, v), Frame::ReadResult::Refused);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{Frame::UnreadableText(folderPath)});
  EXPECT_TRUE(fs::is_directory(platform::nativePath(folderPath)));

  // A missing file is no error: no message appears, and the separate result lets a caller create
  // the factory file instead.
  prompter->clear();
  EXPECT_EQ(readTwoSections("C:\\FrameRefused\\absent.cal", v), Frame::ReadResult::Missing);
  EXPECT_TRUE(prompter->texts().empty());
}

TEST(CalibrationFileFrame, CountsMustFitTheBytesLeft) {
  Archive ar = Archive::forLoading(Bytes(40, 0));
  EXPECT_EQ(Frame::CheckedCount(ar, 5, 8), 5u);
  EXPECT_EQ(Frame::CheckedCount(ar, 0, 8), 0u);
  // 40 bytes hold at most five items of 8, so six is one too many. 0x100000000 would become 0 if
  // cut to 32 bits, so the test needs the count compared at full width.
  for (std::int64_t bad : {std::int64_t{-1}, std::int64_t{6}, std::int64_t{0x100000000}}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Frame::CheckedCount(ar, bad, 8), ArchiveError);
  }
}

}  // namespace
}  // namespace korvane
