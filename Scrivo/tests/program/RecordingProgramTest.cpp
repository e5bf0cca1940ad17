// The real logger recording on the simulated box: the raw data file in the
// day folder with the tag and whole records of data type 0 about a second
// apart, "KRR File" naming it; and a logger killed mid-recording leaves a
// file readable to its last whole record.
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <thread>

#include "Scrivo/settings/LoggerValues.h"
#include "platform/files/WindowsPath.h"
#include "platform/time/Clock.h"
#include "shared/records/DataTypeLayout.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/SuiteProgram.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"
#include "testsupport/WorldTest.h"

namespace scrivo {
namespace {

using namespace std::chrono_literals;

// The recording's raw data file, once one exists below the recording folder.
std::filesystem::path RecordedFile() {
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(platform::nativePath("C:\\Korvane Data"), ec)) {
    if (entry.path().extension() == ".krr") return entry.path();
  }
  return {};
}

struct RawRead {
  std::string tag;
  std::size_t recordSize = 0;
  std::vector<std::vector<std::uint8_t>> records;  // the whole ones
  std::size_t leftOver = 0;                        // bytes of a record cut short
};

// Reads as the report program does: the tag picks the layout, then whole records.
RawRead ReadRaw(const std::filesystem::path& file) {
  const korvane::test::Bytes bytes = korvane::test::readBytes(file);
  RawRead read;
  if (bytes.size() < 4) return read;
  read.tag.assign(bytes.begin(), bytes.begin() + 4);
  const int dataType = korvane::DataTypeOfTag(read.tag);
  if (dataType < 0) return read;
  read.recordSize = korvane::DataTypeLayoutOf(dataType).size;
  std::size_t at = 4;
  for (; at + read.recordSize <= bytes.size(); at += read.recordSize)
    read.records.emplace_back(bytes.begin() + static_cast<long>(at),
                              bytes.begin() + static_cast<long>(at + read.recordSize));
  read.leftOver = bytes.size() - at;
  return read;
}

template <typename T>
T At(const std::vector<std::uint8_t>& record, std::size_t offset) {
  T value;
  std::memcpy(&value, record.data() + offset, sizeof value);
  return value;
}

bool RecordsAtLeast(std::size_t count) {
  const std::filesystem::path file = RecordedFile();
  return !file.empty() && ReadRaw(file).records.size() >= count;
}

class ScrivoRecording : public korvane::test::WorldTest {};

TEST_F(ScrivoRecording, RecordsTheDataTypeRecordsIntoTheDayFolderAndNamesTheFile) {
  korvane::test::SuiteProgram scrivo(
      KORVANE_BIN_DIR, "Scrivo", korvane::test::writeBoxScript("analog 0x800 0xFFF 0 0\nwait 20\nloop\n"));
  ASSERT_TRUE(scrivo.process().waitForStarted(5000));
  ASSERT_TRUE(korvane::test::within(60000ms, [] { return RecordsAtLeast(8); })) << "no records";
  const std::filesystem::path file = RecordedFile();
  const std::string relative =
      std::filesystem::relative(file, platform::nativePath("C:\\Korvane Data")).string();
  EXPECT_TRUE(std::regex_match(relative, std::regex(R"(\d{4}-\d{2}-\d{2}/KRData-\d{4}\.krr)"))) << relative;
  EXPECT_EQ(QueryLoggerValue(kKrrFileValue), platform::storedPath(file));

  scrivo.process().terminate();
  ASSERT_TRUE(scrivo.process().waitForFinished(20000));
  const RawRead read = ReadRaw(file);
  EXPECT_EQ(read.tag, "KRN2");
  EXPECT_EQ(read.leftOver, 0u);
  // A record follows the one before by the save interval (1 s) unless the
  // tension rose by more than 200 lbf (as it does while the box's first
  // values come in).
  int boxRecords = 0;
  for (std::size_t i = 0; i < read.records.size(); ++i) {
    const auto& record = read.records[i];
    EXPECT_EQ(At<std::uint32_t>(record, 0), 6u);
    if (At<float>(record, 52) == 2.5f) ++boxRecords;  // analog input 1: 0x800 on 0-5V
    if (i == 0) continue;
    const auto& before = read.records[i - 1];
    if (At<double>(record, 32) - At<double>(before, 32) > 200.0) continue;
    EXPECT_GE(At<std::uint64_t>(record, 4) - At<std::uint64_t>(before, 4), 10000000u) << "record " << i;
  }
  EXPECT_GE(boxRecords, 2);
}

// The box answers only after a while: the file's first record is its first
// report, undamped from zero, stamped when it was taken; no two records share
// a time.
TEST_F(ScrivoRecording, TheFirstRecordHoldsTheFirstMeasuredValuesAndItsOwnTime) {
  const std::uint64_t started = platform::clock().systemTimeAsFileTime();
  korvane::test::SuiteProgram scrivo(
      KORVANE_BIN_DIR, "Scrivo",
      korvane::test::writeBoxScript("wait 900\nanalog 0x800 0xFFF 0 0\ncounter 3 0 0 0\nloop\n"));
  ASSERT_TRUE(scrivo.process().waitForStarted(5000));
  ASSERT_TRUE(korvane::test::within(60000ms, [] { return RecordsAtLeast(3); })) << "no records";
  scrivo.process().terminate();
  ASSERT_TRUE(scrivo.process().waitForFinished(20000));

  const RawRead read = ReadRaw(RecordedFile());
  ASSERT_GE(read.records.size(), 3u);
  const auto& first = read.records[0];
  EXPECT_EQ(At<float>(first, 52), 2.5f);                       // analog input 1 as the box sent it
  EXPECT_GE(At<std::uint64_t>(first, 4), started + 9000000u);  // not before the box's first report
  for (std::size_t i = 0; i < read.records.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At<float>(read.records[i], 52), 2.5f);
    EXPECT_EQ(At<double>(read.records[i], 32), At<double>(first, 32));  // the tension, never ramping
    if (i > 0) {
      EXPECT_GT(At<std::uint64_t>(read.records[i], 4), At<std::uint64_t>(read.records[i - 1], 4));
    }
  }
}

TEST_F(ScrivoRecording, ALoggerKilledWhileRecordingLeavesWholeRecords) {
  korvane::test::SuiteProgram scrivo(
      KORVANE_BIN_DIR, "Scrivo", korvane::test::writeBoxScript("analog 0x800 0x800 0 0\nwait 20\nloop\n"));
  ASSERT_TRUE(scrivo.process().waitForStarted(5000));
  ASSERT_TRUE(korvane::test::within(60000ms, [] { return RecordsAtLeast(2); })) << "no records";
  std::this_thread::sleep_for(700ms);
  scrivo.process().kill();  // SIGKILL
  ASSERT_TRUE(scrivo.process().waitForFinished(10000));
  const RawRead read = ReadRaw(RecordedFile());
  EXPECT_EQ(read.tag, "KRN2");
  EXPECT_EQ(read.leftOver, 0u);
  ASSERT_GE(read.records.size(), 2u);
  for (const auto& record : read.records) EXPECT_EQ(At<std::uint32_t>(record, 0), 6u);
}

}  // namespace
}  // namespace scrivo
