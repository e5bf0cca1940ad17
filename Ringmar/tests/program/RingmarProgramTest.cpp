// The real meter and logger executables against the simulated box.
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <thread>

#include "Ringmar/CCLChannel.h"
#include "Ringmar/CRingmarApp.h"
#include "Ringmar/NeedleScale.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeMessage.h"
#include "platform/notices/NoticeSender.h"
#include "shared/registry/ORegistry.h"
#include "testsupport/SuiteProgram.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

namespace ringmar {
namespace {

using namespace std::chrono_literals;

using korvane::test::SuiteProgram;

bool windowTitled(const char* title) {
  return korvane::test::within(10s, [&] { return platform::findWindowByTitle(title).has_value(); });
}

// The logger invites the window titled "Ringmar" to send A/D range requests
// when it starts; the meter gives the default answer and sends none, so
// channel 3 stays on 0-5 V: 0x800 is 2.5 V, a needle at 52.5 degrees, read
// through the meter's channel from the volts the real logger publishes.
TEST(RingmarProgram, ReadsTheLoggersVoltsAndLeavesItsRangesAlone) {
  SuiteProgram meter(KORVANE_BIN_DIR, "Ringmar");
  ASSERT_TRUE(meter.process().waitForStarted(5000));
  ASSERT_TRUE(windowTitled("Ringmar"));
  SuiteProgram scrivo(KORVANE_BIN_DIR, "Scrivo",
                      korvane::test::writeBoxScript("analog 0 0 0x800 0\nwait 20\nloop\n"));
  ASSERT_TRUE(scrivo.process().waitForStarted(5000));
  CCLChannel channel;
  ASSERT_TRUE(channel.Open());
  // The logger starts its gauge programs first: give its first record time.
  EXPECT_TRUE(korvane::test::within(30s, [&] { return channel.Value() == 2.5; }));
  std::this_thread::sleep_for(300ms);  // a range write would show by now
  EXPECT_DOUBLE_EQ(channel.Value(), 2.5);
  EXPECT_DOUBLE_EQ(NeedleAngle(NeedleValue(channel.Value(), 0.0, 1.0)), 52.5);
  EXPECT_EQ(meter.process().state(), QProcess::Running);
  scrivo.process().terminate();
  EXPECT_TRUE(scrivo.process().waitForFinished(10000));
}

// Closing one meter leaves another running meter alone.
TEST(RingmarProgram, ClosingOneMeterLeavesTheOtherRunning) {
  SuiteProgram first(KORVANE_BIN_DIR, "Ringmar");
  ASSERT_TRUE(first.process().waitForStarted(5000));
  ASSERT_TRUE(windowTitled("Ringmar"));
  SuiteProgram second(KORVANE_BIN_DIR, "Ringmar");
  ASSERT_TRUE(second.process().waitForStarted(5000));
  const auto secondPid = static_cast<pid_t>(second.process().processId());
  ASSERT_TRUE(korvane::test::within(10s, [&] { return !platform::readWindowList(secondPid).empty(); }));
  ASSERT_TRUE(
      platform::postMessage(static_cast<pid_t>(first.process().processId()), platform::kWmClose, 0, 0));
  ASSERT_TRUE(first.process().waitForFinished(10000));
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(second.process().state(), QProcess::Running);
}

// The meter's window is found by its title; WM_CLOSE ends it, and it writes
// its settings on the way out, keeping what it read at start.
TEST(RingmarProgram, ClosesOnWmCloseAndWritesItsSettings) {
  {
    korvane::ORegistry machine(platform::HKEY_LOCAL_MACHINE, CRingmarApp::SettingsKey());
    machine.SetDWord("MaxGain", 10);
    machine.SetDouble("Gain", 3.0);
  }
  SuiteProgram meter(KORVANE_BIN_DIR, "Ringmar");
  ASSERT_TRUE(meter.process().waitForStarted(5000));
  ASSERT_TRUE(windowTitled("Ringmar"));
  const auto window = platform::findWindowByTitle("Ringmar");
  ASSERT_TRUE(window);
  ASSERT_TRUE(platform::postMessage(window->pid, platform::kWmClose, 0, 0));
  ASSERT_TRUE(meter.process().waitForFinished(10000));
  EXPECT_EQ(meter.process().exitCode(), 0);

  korvane::ORegistry machine(platform::HKEY_LOCAL_MACHINE, CRingmarApp::SettingsKey(), true);
  korvane::ORegistry user(platform::HKEY_CURRENT_USER, CRingmarApp::SettingsKey(), true);
  std::uint32_t channel = 0, maxGain = 0;
  std::string gain, size;
  EXPECT_TRUE(machine.QueryDWord("CCLChn", channel));
  EXPECT_EQ(channel, 3u);
  EXPECT_TRUE(machine.QueryDWord("MaxGain", maxGain));
  EXPECT_EQ(maxGain, 10u);
  EXPECT_TRUE(machine.QueryString("Gain", gain));
  EXPECT_EQ(gain, "3.000000");
  EXPECT_TRUE(user.QueryString("AppWindowSize", size));
  EXPECT_EQ(size, "360,180");
}

}  // namespace
}  // namespace ringmar
