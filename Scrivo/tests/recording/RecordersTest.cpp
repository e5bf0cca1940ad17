// The raw and text recording threads over a scripted pass (the clock's time,
// values the test sets): the files they write, the registry values they
// set, the graph feed, names that never replace a file, and a text flush
// that fails part-way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "Scrivo/recording/RawRecorder.h"
#include "Scrivo/recording/TextRecorder.h"
#include "Scrivo/settings/LoggerValues.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/time/Clock.h"
#include "testsupport/EventLines.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

namespace scrivo {
namespace {

using namespace std::chrono_literals;
using korvane::test::within;

struct Recorders : ::testing::Test {
  korvane::test::EventLines events;
  platform::ScopedRecordingPrompter prompter;
  std::string folder = "C:\\Recordings";

  // An empty folder of each test's own, so the tests also pass when run in
  // one process, and again in a repeated run.
  void SetUp() override {
    folder += "\\";
    folder += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(platform::nativePath(folder));
    std::filesystem::create_directories(platform::nativePath(folder));
  }
  std::atomic<double> tension{0.0};
  std::atomic<int> passes{0};
  // False: the box has sent nothing yet, and a pass takes no sample.
  std::atomic<bool> measured{true};
  std::atomic<int> unmeasuredPasses{0};
  // Non-zero: the passes' stamps are this far apart (whatever the thread's timing), else the clock's.
  std::uint64_t stampStep = 0;

  RecordingServices Services(const std::string& name) {
    RecordingServices s;
    s.eventLog = events.sink();
    s.setLoggerValue = SetLoggerValue;
    s.makeFileName = [this, name] { return folder + "\\" + name; };
    s.pass = [this](int, korvane::SampleRecord& record, std::vector<DATASETTINGS_T>& entries) {
      if (!measured.load()) {
        ++unmeasuredPasses;
        return false;
      }
      const std::uint64_t synthetic =
          133000000007000000ULL + stampStep * static_cast<std::uint64_t>(passes.load());
      record.SetStamp(stampStep != 0 ? synthetic : platform::clock().systemTimeAsFileTime());
      if (record.DataType() == 0) record.SetF64(32, tension.load());
      entries.at(0).dValue = tension.load();
      ++passes;
      return true;
    };
    return s;
  }
  static std::vector<DATASETTINGS_T> Entries() { return std::vector<DATASETTINGS_T>(1); }
  static korvane::test::Bytes Read(const std::string& stored) {
    return korvane::test::readBytes(platform::nativePath(stored));
  }
};

TEST_F(Recorders, RawRecordingWritesTheTagAndWholeRecordsAtTheIntervalAndFeedsTheGraph) {
  std::atomic<int> fed{0};
  std::atomic<double> fedValue{-1.0};
  RawRecorder raw(Services("KRData-1200.krr"), [&](const std::vector<DATASETTINGS_T>& pass) {
    fedValue = pass.at(0).dValue;
    ++fed;
  });
  tension = 10.0;
  ASSERT_TRUE(raw.Start(0, 0.2, Entries()));
  const std::string file = folder + "\\KRData-1200.krr";
  EXPECT_EQ(raw.CurrentFile(), file);
  EXPECT_EQ(QueryLoggerValue(kKrrFileValue), file);
  ASSERT_TRUE(within(5000ms, [&] { return fed.load() >= 3; }));
  tension = 500.0;  // a rise above 200 writes at once
  ASSERT_TRUE(within(5000ms, [&] { return fedValue.load() == 500.0; }));
  raw.Stop();
  ASSERT_TRUE(raw.WaitForEnd());

  const korvane::test::Bytes bytes = Read(file);
  ASSERT_GE(bytes.size(), 4u + 4 * 100);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "KRN2");
  ASSERT_EQ((bytes.size() - 4) % 100, 0u);
  const std::size_t records = (bytes.size() - 4) / 100;
  EXPECT_EQ(static_cast<int>(records), fed.load());
  std::uint64_t previous = 0;
  for (std::size_t i = 0; i < records; ++i) {
    std::uint64_t stamp = 0;
    double recorded = 0;
    std::memcpy(&stamp, bytes.data() + 4 + i * 100 + 4, 8);
    std::memcpy(&recorded, bytes.data() + 4 + i * 100 + 32, 8);
    if (i > 0 && recorded == 10.0) {
      EXPECT_GE(stamp - previous, 2000000u) << "record " << i;
    }
    previous = stamp;
  }
  EXPECT_EQ(events.count(file + " is created!"), 1);
  EXPECT_EQ(events.count(file + " closed!"), 1);
}

// Passes before the box's first report write nothing: the first record and
// the first text line are the first measured sample, with its own time.
TEST_F(Recorders, RecordingsBeginWithTheFirstMeasuredSample) {
  measured = false;
  stampStep = 5000000;
  RawRecorder raw(Services("KRData-1210.krr"), {});
  TextRecorder text(Services("KRData-1211.krr"), [] { return 0.5f; });
  TextFormatOptions options;
  options.columns = {1, 4};
  options.elapsedTime = true;
  ASSERT_TRUE(raw.Start(0, 1.0, Entries()));
  ASSERT_TRUE(text.Start(0, 0.5, options, Entries()));
  ASSERT_TRUE(within(5000ms, [&] { return unmeasuredPasses.load() >= 10; }));
  EXPECT_EQ(Read(folder + "\\KRData-1210.krr").size(), 4u);  // the tag alone
  EXPECT_FALSE(std::filesystem::exists(platform::nativePath(folder + "\\KRData-1211.txt")));
  tension = 1234.5;
  measured = true;
  ASSERT_TRUE(within(5000ms, [&] { return Read(folder + "\\KRData-1210.krr").size() >= 4u + 100; }));
  ASSERT_TRUE(within(5000ms, [&] {
    return korvane::test::eventFileLines(platform::nativePath(folder + "\\KRData-1211.txt")).size() >= 7;
  }));
  raw.Stop();
  text.Stop();
  ASSERT_TRUE(raw.WaitForEnd());
  ASSERT_TRUE(text.WaitForEnd());

  const korvane::test::Bytes bytes = Read(folder + "\\KRData-1210.krr");
  std::uint64_t stamp = 0;
  double recorded = 0;
  std::memcpy(&stamp, bytes.data() + 4 + 4, 8);
  std::memcpy(&recorded, bytes.data() + 4 + 32, 8);
  EXPECT_EQ(recorded, 1234.5);
  EXPECT_GE(stamp, 133000000007000000ULL);  // a measured pass's own stamp
  const auto lines = korvane::test::eventFileLines(platform::nativePath(folder + "\\KRData-1211.txt"));
  EXPECT_TRUE(lines.at(6).ends_with("\t1234.50\t0.500")) << lines.at(6);  // the second measured sample
}

TEST_F(Recorders, ASecondRecordingInTheSameMinuteGetsAFileOfItsOwn) {
  RawRecorder raw(Services("KRData-1200.krr"), {});
  ASSERT_TRUE(raw.Start(3, 1.0, Entries()));
  raw.Stop();
  ASSERT_TRUE(within(5000ms, [&] { return !raw.Running(); }));
  const auto first = Read(folder + "\\KRData-1200.krr");
  ASSERT_TRUE(raw.Start(3, 1.0, Entries()));
  EXPECT_EQ(raw.CurrentFile(), folder + "\\KRData-1200-2.krr");
  raw.Stop();
  ASSERT_TRUE(raw.WaitForEnd());
  EXPECT_EQ(Read(folder + "\\KRData-1200.krr"), first);
  EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "KRNG");
}

TEST_F(Recorders, ARawFileThatCannotBeCreatedSaysSoAndRecordsNothing) {
  RecordingServices services = Services("no such folder\\KRData-1200.krr");
  RawRecorder raw(services, {});
  EXPECT_FALSE(raw.Start(0, 1.0, Entries()));
  EXPECT_EQ(prompter->shown().size(), 1u);
  EXPECT_EQ(events.count(RawRecorder::kCreateFailedEvent), 1);
  EXPECT_FALSE(raw.Running());
}

// Five lines a second: the header, then lines whose fractions count .0 to .8
// within each second; "TXT File" names the file while it is written.
TEST_F(Recorders, TextRecordingWritesTheHeaderAndLinesAtTheLineRate) {
  stampStep = 2000000;
  TextRecorder text(Services("KRData-1200.krr"), [] { return 1.5f; });
  TextFormatOptions options;
  options.columns = {1, 4};
  options.elapsedTime = true;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(text.Start(0, 0.2, options, Entries()));
  const std::string file = folder + "\\KRData-1200.txt";
  ASSERT_TRUE(within(5000ms, [&] { return QueryLoggerValue(kTxtFileValue) == file; }));
  std::this_thread::sleep_for(2500ms);
  text.Stop();
  ASSERT_TRUE(text.WaitForEnd());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(QueryLoggerValue(kTxtFileValue), "");
  EXPECT_EQ(text.TextFile(), file);

  const std::vector<std::string> lines = korvane::test::eventFileLines(platform::nativePath(file));
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Serial Number of Tool:\tKORVANEDATA");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "Elapsed Time\tTension\tCCL");
  EXPECT_EQ(lines[5], "(seconds)\t(lbf)\t(V)");
  const std::vector<std::string> data(lines.begin() + 6, lines.end());
  // Every pass after the first is in the file, the ones buffered at the stop too.
  EXPECT_EQ(static_cast<int>(data.size()), passes.load() - 1);
  EXPECT_GT(data.size(), static_cast<std::size_t>(seconds * 5 * 0.6));
  EXPECT_LT(data.size(), static_cast<std::size_t>(seconds * 5 + 2));
  const char* fractions[] = {".0", ".2", ".4", ".6", ".8"};
  for (std::size_t i = 0; i < data.size(); ++i) {
    const std::string& line = data[i];
    EXPECT_TRUE(line.ends_with("\t0.00\t1.500")) << line;
    EXPECT_EQ(line.substr(line.find('.'), 2), fractions[i % 5]) << line;
  }
}

// The file turns into a full device for a while: the box comes, the lines
// stay buffered and reach the file once it is writable again, each once.
TEST_F(Recorders, TextLinesAfterAWriteErrorAreWrittenOnce) {
  prompter->setDefaultAnswer(platform::mb::IDOK);
  stampStep = 5000000;
  TextRecorder text(Services("KRData-1300.krr"), [] { return 0.0f; });
  TextFormatOptions options;
  options.columns = {1};
  options.elapsedTime = true;
  ASSERT_TRUE(text.Start(0, 0.5, options, Entries()));
  const std::filesystem::path file = platform::nativePath(folder + "\\KRData-1300.txt");
  ASSERT_TRUE(within(5000ms, [&] { return std::filesystem::exists(file); }));
  std::this_thread::sleep_for(1200ms);
  const std::filesystem::path kept = file.string() + ".kept";
  std::filesystem::rename(file, kept);
  std::filesystem::create_symlink("/dev/full", file);
  ASSERT_TRUE(within(5000ms, [&] { return !prompter->shown().empty(); }));
  std::filesystem::remove(file);
  std::filesystem::rename(kept, file);
  std::this_thread::sleep_for(1500ms);
  text.Stop();
  ASSERT_TRUE(text.WaitForEnd());

  EXPECT_NE(prompter->texts().front().find("\nPlease fix error then press ok to continue"),
            std::string::npos);
  const std::vector<std::string> lines = korvane::test::eventFileLines(file);
  ASSERT_GT(lines.size(), 8u);
  for (std::size_t i = 6; i < lines.size(); ++i) {
    const std::string expected =
        (i - 6) % 2 == 0 ? std::to_string((i - 6) / 2) + ".0" : std::to_string((i - 6) / 2) + ".5";
    EXPECT_EQ(lines[i], expected + "\t0.000") << "line " << i;
  }
}

// A box that waits until the owner ends the waiting boxes.
class BlockingPrompter : public platform::Prompter {
 public:
  int messageBox(const std::string&, const std::string&, unsigned) override {
    std::unique_lock lock(lock_);
    waiting_ = true;
    released_.wait(lock, [this] { return cancelled_; });
    return platform::mb::IDCANCEL;
  }
  void cancelPending() override {
    {
      std::lock_guard lock(lock_);
      cancelled_ = true;
    }
    released_.notify_all();
  }
  bool Waiting() {
    std::lock_guard lock(lock_);
    return waiting_;
  }

 private:
  std::mutex lock_;
  std::condition_variable released_;
  bool waiting_ = false;
  bool cancelled_ = false;
};

// A thread held in its box keeps its recording: nothing new starts beside
// it; the close releases the box and joins the thread.
TEST(OutputThread, AThreadInABoxIsNeverReplacedAndTheCloseReleasesIt) {
  auto blocking = std::make_shared<BlockingPrompter>();
  platform::setPrompter(blocking);
  OutputThread thread;
  ASSERT_TRUE(thread.Start([](const std::atomic<bool>& run) {
    platform::messageBox("disk full");
    while (run.load()) std::this_thread::sleep_for(1ms);
  }));
  ASSERT_TRUE(within(5000ms, [&] { return blocking->Waiting(); }));
  thread.Stop();
  EXPECT_FALSE(thread.WaitForEnd(100ms));
  EXPECT_FALSE(thread.Start([](const std::atomic<bool>&) {}));
  thread.Join([] { platform::prompter().cancelPending(); });
  EXPECT_FALSE(thread.Running());
  platform::setPrompter(nullptr);
  EXPECT_TRUE(thread.Start([](const std::atomic<bool>&) {}));
}

}  // namespace
}  // namespace scrivo
