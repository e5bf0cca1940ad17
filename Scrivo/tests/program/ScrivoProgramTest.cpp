// The real logger executable against the simulated box: what it publishes is
// read from this process, and it ends cleanly on SIGTERM.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QProcess>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "Scrivo/tests/program/LoggerProcess.h"
#include "platform/files/WindowsPath.h"
#include "platform/ipc/NamedMutex.h"
#include "platform/ipc/PipeClient.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeSender.h"
#include "platform/notices/NoticeWindow.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedWeight.h"
#include "testsupport/EventLines.h"
#include "testsupport/SuiteProgram.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"
#include "testsupport/WorldTest.h"

namespace scrivo {
namespace {

using test::ScrivoProcess;

class ScrivoProgram : public korvane::test::WorldTest {};

TEST_F(ScrivoProgram, PublishesTheBoxRecordAndEndsCleanlyOnTerminate) {
  ScrivoProcess scrivo(korvane::test::writeBoxScript("analog 0x800 0xFFF 0 0\ncounter 1 0 0 0\n"));
  korvane::CSharedUnprocessedKorvane raw;
  korvane::RawAcquisitionRecord record;
  ASSERT_TRUE(scrivo.Publishes(raw, record));
  EXPECT_FLOAT_EQ(record.analog[0], 2.5f);  // 0x800 on the 0-5V range
  EXPECT_FLOAT_EQ(record.analog[1], 4095 * 5.0f / 4096);
  const std::uint64_t stamp = record.stamp;  // packed: read before comparing
  EXPECT_NE(stamp, 0u);

  ScrivoProcess second(korvane::test::writeBoxScript(""));  // one logger per user: the second ends at once
  ASSERT_TRUE(second.process().waitForFinished(5000));
  EXPECT_EQ(second.process().exitCode(), 0);

  EXPECT_TRUE(scrivo.EndsCleanlyOnTerminate());
}

// What another process sees of the running logger: the main timer's chain
// publishes the computed tension, and a pipe client gets the data type 0
// record about every 50 ms.
TEST_F(ScrivoProgram, PublishesTheComputedValuesAndServesThePipe) {
  ScrivoProcess scrivo(korvane::test::writeBoxScript("analog 0x800 0x800 0 0\nwait 20\nloop\n"));
  korvane::CSharedUnprocessedKorvane raw;
  korvane::RawAcquisitionRecord record;
  ASSERT_TRUE(scrivo.Publishes(raw, record));
  korvane::OSharedWeight weight;
  ASSERT_TRUE(weight.Create());
  korvane::SharedWeightBlock tension;
  EXPECT_TRUE(korvane::test::within(std::chrono::milliseconds(5000), [&] {
    weight.Read(tension);
    return tension.stamp != 0;
  }));
  platform::PipeClient client;
  ASSERT_TRUE(korvane::test::within(std::chrono::milliseconds(5000),
                                    [&] { return client.open("\\\\.\\Pipe\\Korvane"); }));
  std::vector<std::uint8_t> message;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(client.read(message, std::chrono::milliseconds(2000)),
              platform::PipeClient::ReadResult::Message);
    ASSERT_EQ(message.size(), 100u);
    EXPECT_EQ(message[0], 6);
  }
  EXPECT_TRUE(scrivo.EndsCleanlyOnTerminate());
  // Records sent before the close may still wait in the socket; then it ends.
  platform::PipeClient::ReadResult last = platform::PipeClient::ReadResult::Message;
  for (int i = 0; i < 100 && last == platform::PipeClient::ReadResult::Message; ++i) {
    last = client.read(message, std::chrono::milliseconds(2000));
  }
  EXPECT_EQ(last, platform::PipeClient::ReadResult::Closed);
}

// The logger's own start and close lines in the event files below the recording folder.
std::vector<std::string> recordedEventLines() { return test::recordedEventLines("Scrivo "); }

// The first start makes the suite's folders and logs its start and its end;
// a second logger meanwhile ends before it logs anything.
TEST_F(ScrivoProgram, LogsItsStartAndCloseAndASecondLoggerEndsSilently) {
  ScrivoProcess scrivo(korvane::test::writeBoxScript("analog 0x800 0x800 0 0\nwait 20\nloop\n"));
  korvane::CSharedUnprocessedKorvane raw;
  korvane::RawAcquisitionRecord record;
  ASSERT_TRUE(scrivo.Publishes(raw, record));
  for (const char* folder : {"C:\\Vessikon\\Korvane\\Calibration", "C:\\Korvane Data"}) {
    EXPECT_TRUE(std::filesystem::is_directory(platform::nativePath(folder))) << folder;
  }
  ScrivoProcess second(korvane::test::writeBoxScript(""));
  ASSERT_TRUE(second.process().waitForFinished(5000));
  EXPECT_EQ(second.process().exitCode(), 0);
  EXPECT_TRUE(second.process().readAllStandardOutput().isEmpty());
  EXPECT_EQ(recordedEventLines(), std::vector<std::string>{"Scrivo started!"});

  EXPECT_TRUE(scrivo.EndsCleanlyOnTerminate());
  EXPECT_EQ(recordedEventLines(), (std::vector<std::string>{"Scrivo started!", "Scrivo closed!"}));
}

// A/D range requests from windows titled as the weight program and the
// collar-locator meter, through the logger's window notices; the new ranges
// show in the volts it publishes.
TEST_F(ScrivoProgram, RangeRequestsFromHeftorAndRingmarChangeThePublishedVolts) {
  ScrivoProcess scrivo(korvane::test::writeBoxScript("analog 0x800 0x800 0x800 0\nwait 20\nloop\n"));
  korvane::CSharedUnprocessedKorvane raw;
  korvane::RawAcquisitionRecord record;
  ASSERT_TRUE(scrivo.Publishes(raw, record));
  std::optional<platform::WindowAddress> logger = platform::findWindowByTitle("Korvane Logger");
  ASSERT_TRUE(logger);

  platform::NoticeReceiver receiver;
  platform::NoticeWindow heftor(receiver, "Heftor"), ringmar(receiver, "Ringmar"), other(receiver, "Baromix");
  auto send = [&](const platform::NoticeWindow& from, std::vector<std::uint32_t> words,
                  std::size_t bytes = 12) {
    std::vector<std::uint8_t> block(12);
    std::memcpy(block.data(), words.data(), 12);
    block.resize(bytes);
    // A logger still busy starting (a slow sanitizer build on a loaded machine)
    // answers late: wait well beyond the notice's usual time.
    return platform::sendCopyData(*logger, 0, block, from.id(), std::chrono::seconds(15));
  };
  // Changes nothing: a short block, a channel outside 0-3, command 1 from
  // the weight program, command 0 from another program.
  EXPECT_EQ(send(heftor, {0, 1, 1}, 11), 1);
  EXPECT_EQ(send(heftor, {0, 4, 1}), 1);
  EXPECT_EQ(send(heftor, {1, 1, 1}), 1);
  EXPECT_EQ(send(other, {0, 2, 3}), 1);
  // Channel 0 from the meter and channel 2 from the weight program: both bipolar now.
  EXPECT_EQ(send(ringmar, {0, 0, 1}), 1);
  EXPECT_EQ(send(heftor, {0, 2, 3}), 1);
  bool changed = false;
  for (int i = 0; i < 200 && !changed; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    raw.Read(record);
    changed = record.analog[2] != 2.5f;
  }
  ASSERT_TRUE(changed);
  EXPECT_FLOAT_EQ(record.analog[0], -5.0f);   // 0x800 on +/-5V
  EXPECT_FLOAT_EQ(record.analog[1], 2.5f);    // 0x800 on 0-5V still
  EXPECT_FLOAT_EQ(record.analog[2], -10.0f);  // 0x800 on +/-10V

  EXPECT_TRUE(scrivo.EndsCleanlyOnTerminate());
}

// A gauge program that holds the raw block's mutex: it says "locked" and
// keeps the lock until a byte arrives on its standard input.
KORVANE_CHILD_ROLE(hold_raw_mutex) {
  platform::NamedMutex mutex;
  if (mutex.open(korvane::CSharedUnprocessedKorvane().MutexName()) != 0) return 2;
  platform::NamedMutexLock lock(mutex);
  if (!lock.owns()) return 3;
  std::puts("locked");
  std::fflush(stdout);
  char byte = 0;
  [[maybe_unused]] ssize_t got = ::read(STDIN_FILENO, &byte, 1);
  return 0;
}

// That program, stopped (SIGSTOP) while it holds the lock, as a debugger or
// a hang leaves it.
class StoppedHolder {
 public:
  StoppedHolder() {
    child_.start(QString::fromStdString(korvane::test::selfExecutable().string()),
                 {"--child=hold_raw_mutex"});
    held_ = child_.waitForReadyRead(10000) && child_.readLine().trimmed() == "locked" &&
            ::kill(static_cast<pid_t>(child_.processId()), SIGSTOP) == 0;
  }
  ~StoppedHolder() {
    if (child_.state() != QProcess::NotRunning) {
      ::kill(static_cast<pid_t>(child_.processId()), SIGCONT);
      child_.kill();
      child_.waitForFinished(5000);
    }
  }
  bool Holds() const { return held_; }
  // Continues it; it lets the lock go at once.
  void Continue() {
    child_.write("x");
    child_.waitForBytesWritten(2000);
    ::kill(static_cast<pid_t>(child_.processId()), SIGCONT);
    child_.waitForFinished(5000);
  }

 private:
  QProcess child_;
  bool held_ = false;
};

// The logger waits for a live holder (reporting the long wait once) and goes
// on publishing when it continues; while it is stopped, SIGTERM still ends
// the logger within its shutdown time.
TEST_F(ScrivoProgram, AStoppedProgramHoldingTheRawBlockDelaysNeitherShutdownNorLaterRecords) {
  using namespace std::chrono_literals;
  // The gauge programs the logger starts share its error output and wait for
  // the same lock: tag every line with its program to count the logger's own.
  qputenv("QT_MESSAGE_PATTERN", "%{appname}: %{message}");
  ScrivoProcess scrivo(korvane::test::writeBoxScript("analog 0x800 0x800 0x800 0\nwait 20\nloop\n"));
  qunsetenv("QT_MESSAGE_PATTERN");
  korvane::CSharedUnprocessedKorvane raw;
  korvane::RawAcquisitionRecord record;
  ASSERT_TRUE(scrivo.Publishes(raw, record));
  {
    StoppedHolder holder;
    ASSERT_TRUE(holder.Holds());
    std::this_thread::sleep_for(1500ms);  // longer than the wait that gets reported
    holder.Continue();
  }
  raw.Read(record);
  const std::uint64_t resumedAt = record.stamp;
  EXPECT_TRUE(korvane::test::within(5000ms, [&] {
    raw.Read(record);
    return record.stamp > resumedAt;
  })) << "no record after the holder let go";

  StoppedHolder stuck;
  ASSERT_TRUE(stuck.Holds());
  std::this_thread::sleep_for(200ms);  // the logger is waiting for the lock now
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(scrivo.EndsCleanlyOnTerminate());
  // The longest step of the documented shutdown is a box read of 1 s; the
  // bound leaves room for a loaded machine and a sanitizer build, and still
  // catches a logger that waits out the stuck holder.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  std::string errors = scrivo.process().readAllStandardError().toStdString();
  int reports = 0;
  const std::string report = "Scrivo: /korvane.";
  for (std::size_t at = errors.find(report); at != std::string::npos; at = errors.find(report, at + 1)) {
    ++reports;
  }
  EXPECT_GE(reports, 1) << errors;
  // Two holds, each waited for by the engine and by the window's timer: at
  // most one report per thread and hold, where a report per 50 ms slice would
  // give dozens.
  EXPECT_LE(reports, 4) << "once per wait, not once per slice: " << errors;
}

}  // namespace
}  // namespace scrivo
