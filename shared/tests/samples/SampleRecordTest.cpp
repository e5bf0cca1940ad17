/*
 * Checks recorded samples down to their bytes: the tag, code and size of each data type, the
 * placing of values in a SampleRecord, and the files that RawDataFile writes. Such a file is a
 * four-byte tag followed by records of one data type with nothing between them. The writer tests
 * work in temporary folders and compare raw bytes, so they need no reader of the program's own.
 * The case of a full disk runs in a child process, because its file-size limit applies to a whole
 * process.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QProcess>
#include <csignal>
#include <fstream>
#include <iterator>

#include "shared/records/RawDataFile.h"
#include "testsupport/TestEnvironment.h"

namespace korvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives an empty vector when the file cannot be opened, so a missing file shows up as a wrong
// size.
Bytes readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SampleRecordTypes, TagsCodesAndSizes) {
  struct Row {
    int dataType;
    const char* tag;
    std::uint32_t code;
    std::size_t size;
  };
  // Data types 7 and 10 share code 36, so the code does not identify a type; the tags are all
  // different.
  const Row rows[] = {{0, "KRN2", 6, 100},  {1, "KRNE", 34, 32}, {2, "KRND", 33, 52}, {3, "KRNG", 41, 28},
                      {4, "KRN3", 40, 108}, {5, "EUnE", 20, 44}, {6, "KRNH", 35, 40}, {7, "KRNI", 36, 28},
                      {8, "@RNJ", 37, 24},  {9, "@RNK", 39, 48}, {10, "@RNL", 36, 32}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.dataType);
    const DataTypeLayout& t = DataTypeLayoutOf(r.dataType);
    EXPECT_STREQ(t.tag, r.tag);
    EXPECT_EQ(t.code, r.code);
    EXPECT_EQ(t.size, r.size);
    EXPECT_EQ(DataTypeOfTag(r.tag), r.dataType);
    EXPECT_EQ(SampleRecord(r.dataType).Size(), r.size);
  }
  // Numbers outside 0 to 10 fall back to data type 0. The -1 for an unknown tag would do so too,
  // so it has to be tested before a record is made from it.
  EXPECT_EQ(SampleRecord(11).DataType(), 0);
  EXPECT_EQ(SampleRecord(-1).DataType(), 0);
  EXPECT_EQ(DataTypeOfTag("KRN9"), -1);
}

TEST(SampleRecordTypes, FieldsAtTheirOffsetsAndBoundsChecked) {
  SampleRecord r(0);
  r.SetCode(6);
  r.SetStamp(0x0123456789ABCDEFull);
  r.SetF64(12, 1234.5);
  r.SetF32(28, 2.5f);
  r.SetF64(92, 7.0);
  const std::uint8_t* d = r.Data();
  EXPECT_EQ(d[0], 6);
  EXPECT_EQ(d[4], 0xEF);  // FILETIME low word first
  EXPECT_EQ(d[11], 0x01);
  const auto typed = r.As<RAW_KORVANEADVANCE_SAMPLE>();
  const double depth = typed.dDepth;  // the record is packed: no references to its fields
  const float speed = typed.fSpeed;
  const double rate = typed.dRate[3];
  EXPECT_EQ(depth, 1234.5);
  EXPECT_EQ(speed, 2.5f);
  EXPECT_EQ(rate, 7.0);
  // Eight bytes from 93 would end at 101, one past the record's 100. In the next check the offset
  // 24 is already the end of the record.
  EXPECT_THROW(r.SetF64(93, 1.0), std::out_of_range);
  EXPECT_THROW(SampleRecord(8).F32(24), std::out_of_range);
  EXPECT_THROW(r.As<RAW_TWOTENSION_SAMPLE>(), std::invalid_argument);
}

TEST(RawDataFileWriter, TagThenRecordsBackToBack) {
  auto dir = test::makeTempDir("raw");
  RawDataFile file;
  ASSERT_TRUE(file.Create(dir / "KRData-1432.krr", 10));
  SampleRecord r(10);
  r.SetCode(36);
  r.SetStamp(1);
  r.SetF32(28, 3.0f);
  ASSERT_TRUE(file.Append(r));
  r.SetStamp(2);
  ASSERT_TRUE(file.Append(r));
  EXPECT_FALSE(file.Append(SampleRecord(7)));  // another data type's record
  file.Close();

  Bytes bytes = readAll(dir / "KRData-1432.krr");
  ASSERT_EQ(bytes.size(), 4u + 2 * 32);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "@RNL");
  // The first record starts at 4, behind the tag, and its stamp 4 bytes later at 8. The second
  // starts at 36, with its stamp at 40.
  EXPECT_EQ(bytes[4], 36);
  EXPECT_EQ(bytes[8], 1);
  EXPECT_EQ(bytes[4 + 32 + 4], 2);
  // The float at record offset 28 lies at 4 + 28 = 32 in the file; 3.0f is 0x40400000, stored low
  // byte first.
  EXPECT_EQ(Bytes(bytes.begin() + 32, bytes.begin() + 36), (Bytes{0x00, 0x00, 0x40, 0x40}));
}

TEST(RawDataFileWriter, RecordingStoppedBeforeItsFirstRecordLeavesTheTagOnly) {
  auto dir = test::makeTempDir("raw");
  {
    RawDataFile file;
    ASSERT_TRUE(file.Create(dir / "a.krr", 4));
  }
  // No Close is called: leaving the block destroys the writer, and the tag must be in the file by
  // then.
  EXPECT_EQ(readAll(dir / "a.krr"), (Bytes{'K', 'R', 'N', '3'}));
  RawDataFile missing;
  EXPECT_FALSE(missing.Create(dir / "no" / "such" / "folder.krr", 0));
}

TEST(RawDataFileWriter, ANewFileNeverReplacesAnother) {
  auto dir = test::makeTempDir("raw");
  std::ofstream(dir / "KRData-1432.krr") << "earlier recording";
  RawDataFile file;
  EXPECT_FALSE(file.CreateNew(dir / "KRData-1432.krr", 0));
  // Has to follow the failed call directly, since later library calls may change errno.
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(readAll(dir / "KRData-1432.krr").size(), 17u);
  ASSERT_TRUE(file.CreateNew(dir / "KRData-1433.krr", 0));
  EXPECT_TRUE(file.Append(SampleRecord(0)));
}

// A file-size limit stands in for a full disk: the second record fits only in
// part. The file is cut back to the first whole record, and a later record
// that fits again follows it in step.
KORVANE_CHILD_ROLE(raw_file_on_full_disk) {
  // The signal's default action would end the process; when it is ignored, the write over the
  // limit fails with an error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  const auto path = std::filesystem::path(std::getenv("RAW_FILE"));
  // Allows 154 bytes: tag and first record take 104, and the second gets 50 of its 100. Each
  // failing step below returns its own exit code.
  const rlimit limit{4 + 100 + 50, 4 + 100 + 50};
  RawDataFile file;
  if (!file.Create(path, 0)) return 2;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
  SampleRecord r(0);
  r.SetStamp(1);
  if (!file.Append(r)) return 4;
  r.SetStamp(2);
  if (file.Append(r)) return 5;
  if (std::filesystem::file_size(path) != 104) return 6;
  return 0;
}

TEST(RawDataFileWriter, AWriteFailingPartWayLeavesWholeRecordsOnly) {
  const auto path = test::makeTempDir("raw") / "full.krr";
  QProcess child;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("RAW_FILE", QString::fromStdString(path.string()));
  child.setProcessEnvironment(env);
  // Starts this test program again; the name after --child= has to match the role above.
  child.start(QString::fromStdString(test::selfExecutable().string()), {"--child=raw_file_on_full_disk"});
  ASSERT_TRUE(child.waitForFinished(20000));
  EXPECT_EQ(child.exitCode(), 0);
  EXPECT_EQ(readAll(path).size(), 104u);
}

}  // namespace
}  // namespace korvane
