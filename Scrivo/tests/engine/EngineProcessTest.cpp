// The engine in a process of its own, read by another through the raw block.

#include <QProcess>
#include <QProcessEnvironment>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "EngineFixture.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "testsupport/TestEnvironment.h"

namespace {

std::atomic<bool> g_stop{false};

// Only stores to an atomic flag, as little else is allowed inside a signal handler; the child's
// main loop polls the flag every 5 ms.
void requestStop(int) { g_stop = true; }

// Linux lists one directory per live thread of the process here, so the number of entries is the
// thread count, the calling thread included.
std::size_t threadCount() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

}  // namespace

// Runs the acquisition engine on the box of $KORVANE_HID_FAKE_SCRIPT until
// SIGTERM; exits 0 when every thread the engine started has ended.
KORVANE_CHILD_ROLE(acquisition) {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigaction(SIGTERM, &action, nullptr);
  std::thread([] {}).join();  // helper threads that a first thread brings along come now
  const std::size_t before = threadCount();
  {
    // The inner scope destroys the engine before the threads are counted again, so threads that
    // end only with the object are not counted as left over.
    scrivo::OSharedData engine;
    if (!engine.Start()) return 2;
    std::cout << "started" << std::endl;
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.Shutdown();
    if (engine.AcquisitionRunning() || engine.RangeSettingRunning()) return 3;
  }
  // The exit code tells the parent which step failed: 2 for the start, 3 for a part still running
  // after Shutdown, 4 for a changed thread count.
  return threadCount() == before ? 0 : 4;
}

namespace scrivo::test {
namespace {

TEST(EngineProcess, AnotherProcessReadsTheRecordAndTheEngineStopsCleanly) {
  const std::filesystem::path script = korvane::test::makeTempDir("engine") / "box.script";
  std::ofstream(script) << "analog 0x800 0x7FF 0xFFF 0x123\ncounter 5 6 7 8\nwait 20\nloop\n";

  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("KORVANE_HID_FAKE_SCRIPT", QString::fromStdString(script.string()));
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QString::fromStdString(korvane::test::selfExecutable().string()), {"--child=acquisition"});
  ASSERT_TRUE(child.waitForStarted(10000));

  korvane::CSharedUnprocessedKorvane raw;
  ASSERT_TRUE(raw.Create());
  korvane::RawAcquisitionRecord record;
  // Polls for up to 20 seconds until the record has the expected kind and the last counter holds
  // the script's 8, because the child fills the block in its own time.
  const bool seen = eventually(
      [&] {
        raw.Read(record);
        return record.kind == 21 && record.count[3] == 8;
      },
      20000);
  // The child is stopped before the result of the wait is asserted; a failed assertion leaves the
  // test at once and would otherwise skip this orderly stop.
  child.terminate();  // SIGTERM
  const bool finished = child.waitForFinished(20000);
  ASSERT_TRUE(seen);
  const RawValues values = valuesOf(record);
  // The script's 0x800 is 2048, so the expected value is 2048 * 5 / 4096 = 2.5.
  EXPECT_FLOAT_EQ(values.analog[0], 2048 * 5.0f / 4096);  // range 0 throughout
  EXPECT_FLOAT_EQ(values.analog[1], 2047 * 5.0f / 4096);
  EXPECT_FLOAT_EQ(values.analog[2], 4095 * 5.0f / 4096);
  EXPECT_FLOAT_EQ(values.analog[3], 0x123 * 5.0f / 4096);
  EXPECT_EQ(values.count[0], 5u);
  EXPECT_NE(values.stamp, 0u);
  ASSERT_TRUE(finished);
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0);
}

}  // namespace
}  // namespace scrivo::test
