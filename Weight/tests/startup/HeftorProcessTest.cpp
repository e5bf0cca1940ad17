#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "Weight/CHeftorApp.h"
#include "Weight/WinchSetting.h"
#include "Weight/tests/StandInLogger.h"
#include "Weight/tests/WeightCases.h"
#include "gauges/framework/records/GaugeFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/ipc/IpcNames.h"
#include "platform/notices/NoticeSender.h"
#include "shared/blocks/CSharedProcessIDMap.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedWeight.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/files/SuiteFolders.h"
#include "testsupport/ProcessMap.h"

KORVANE_CHILD_ROLE(logger) { return heftor::test::RunStandInLogger(argv); }

namespace heftor {
namespace {

using namespace std::chrono_literals;

constexpr char kWeightFolder[] = "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\";

// Polls every 20 ms on the steady clock, which changes to the system time don't move. The last
// call after the deadline counts a condition that came true during the final sleep.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return condition();
}

using korvane::test::slotHolder;

using korvane::test::setSlot;

class Heftor {
 public:
  explicit Heftor(const QStringList& arguments = {}) {
    process_.setProgram(QString(KORVANE_BIN_DIR) + "/Heftor");
    process_.setArguments(arguments);
    process_.start();
    process_.waitForStarted();
  }
  // A failed ASSERT leaves a test before its PostClose. Killing the program here keeps it from
  // holding its slot and writing its block during the next test.
  ~Heftor() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
  std::uint32_t Pid() const { return static_cast<std::uint32_t>(process_.processId()); }
  // True only for an end within ten seconds with exit code 0. Call it once per process:
  // waitForFinished returns false for a process it already knows has finished.
  bool Ends() { return process_.waitForFinished(10000) && process_.exitCode() == 0; }
  // As the logger closes the gauge programs it manages, once the window listens.
  void PostClose() {
    const auto windows = platform::runtimeFile("win." + std::to_string(Pid()));
    // The window's runtime file shows that it can receive messages. The wait is bounded at 500
    // rounds of 20 ms, ten seconds, after which the message is posted anyway.
    for (int i = 0; i < 500 && !std::filesystem::exists(windows); ++i) std::this_thread::sleep_for(20ms);
    platform::postMessage(static_cast<pid_t>(Pid()), korvane::WM_CLOSE, 0, 0);
  }
  QProcess& Process() { return process_; }

 private:
  QProcess process_;
};

class HeftorProcessTest : public ::testing::Test {
 protected:
  // The folders must exist before the template is opened. Opening it for writing also truncates
  // it, so entries registered by an earlier test are gone.
  void SetUp() override {
    korvane::CreateSuiteFolders();
    std::filesystem::create_directories(platform::nativePath(kWeightFolder));
    // An empty template, so the program's registration has one to read.
    std::ofstream(platform::nativePath(korvane::kCalibrationTemplatePath.data()));
  }
  test::StandInLogger logger;
};

TEST(HeftorInstanceTest, TheCommandLineChoosesTheInstance) {
  struct Case {
    std::vector<std::string> arguments;
    int instance;
  };
  // The last usable number wins, so {"2", "5"} gives 5. Zero, negative and non-numeric arguments
  // are passed over rather than resetting the choice, so {"2", "0"} stays 2, and with nothing
  // usable the instance is 1.
  const Case cases[] = {{{}, 1},     {{"2"}, 2},      {{"/2"}, 2},      {{"3"}, 3},      {{"0"}, 1},
                        {{"-1"}, 1}, {{"2", "5"}, 5}, {{"x", "/3"}, 3}, {{"2", "0"}, 2}, {{"/x2"}, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(CWeightCommandLineInfo::ParseInstance(c.arguments), c.instance)
        << ::testing::PrintToString(c.arguments);
  }
  const CHeftorApp second(3);
  // Instance 3 has slot 18, the slot in which the process test below finds instance 2; its name
  // and settings key still carry its own number.
  EXPECT_EQ(second.Slot(), 18);
  EXPECT_EQ(second.ApplicationName(), "Heftor3");
  EXPECT_EQ(second.SettingsKey(), "SOFTWARE\\Vessikon\\Korvane\\Heftor3\\Settings");
  EXPECT_EQ(CHeftorApp(1).Slot(), 4);
}

TEST_F(HeftorProcessTest, InstanceTwoTakesItsSlotBlocksFilesAndNamesAndGivesTheSlotBack) {
  // The second instance's gauge file names a label, so its entry in the
  // template shows which gauge file the program read.
  auto contents = gauges::GaugeFile::NoFileDefaults(gauges::GaugeVariant::Heftor());
  contents.mainStyle().showUserLabel = 1;
  contents.mainStyle().userLabel = "Second rig";
  ASSERT_TRUE(gauges::GaugeFile::Write(platform::nativePath(std::string(kWeightFolder) + "Heftor2.gauge"),
                                       contents, gauges::GaugeVariant::Heftor()));
  // Started as instance two, the program writes weight block 2; the tests that start it without
  // arguments read block 0.
  korvane::OSharedWeight block(2, korvane::OSharedWeight::Access::ReadOnly);
  ASSERT_TRUE(block.Create());

  Heftor first({"/2"});
  ASSERT_TRUE(WaitUntil([&] { return slotHolder(18) == first.Pid(); }));
  EXPECT_TRUE(logger.WaitFor("102 18"));
  ASSERT_TRUE(WaitUntil([&] {
    korvane::SharedWeightBlock record;
    block.Read(record);
    return record.stamp != 0;
  }));
  korvane::CCalibrationTemplate calibrationTemplate("", korvane::kSuiteRoot);
  ASSERT_TRUE(WaitUntil([&] {
    std::string path, title;
    return calibrationTemplate.ReadTemplateFile() && calibrationTemplate.Lookup("Heftor2", path, title);
  }));
  // The strings inside the polling lambda are gone once it returns, so the entry is looked up
  // again in the template that the last poll read.
  std::string path, title;
  calibrationTemplate.Lookup("Heftor2", path, title);
  EXPECT_EQ(title, "Second rig");
  EXPECT_TRUE(path.ends_with("\\Weight Indicator\\Heftor2.cal")) << path;
  const WinchSetting marker(CHeftorApp(2).SettingsKey());
  // The marker under the instance's settings key reads 1 while the program runs and 0 after it has
  // closed.
  EXPECT_TRUE(WaitUntil([&] { return marker.Read() == 1; }));

  Heftor other({"2"});  // the same slot: ends without a word
  EXPECT_TRUE(other.Ends());
  EXPECT_EQ(slotHolder(18), first.Pid());

  first.PostClose();
  EXPECT_TRUE(first.Ends());
  EXPECT_EQ(slotHolder(18), 0U);
  EXPECT_EQ(marker.Read(), 0);
  // The logger's close is no exit command: no closing notice.
  const std::vector<std::string> notices = logger.Notices();
  EXPECT_EQ(std::count(notices.begin(), notices.end(), "103 18"), 0);
}

TEST_F(HeftorProcessTest, ASlotHoldingAnEndedProcessOrAnotherProgramIsTakenOver) {
  QProcess ended;
  ended.start("true", {});
  ended.waitForFinished();
  const auto endedPid = static_cast<std::uint32_t>(ended.processId());
  // This test process is alive but is no weight program, so finding the holder running is not
  // enough for the program to give way.
  const auto notAWeightProgram = static_cast<std::uint32_t>(::getpid());
  for (const std::uint32_t holder : {endedPid, notAWeightProgram}) {
    setSlot(4, holder);
    Heftor heftor;
    EXPECT_TRUE(WaitUntil([&] { return slotHolder(4) == heftor.Pid(); })) << holder;
    heftor.PostClose();
    EXPECT_TRUE(heftor.Ends());
    EXPECT_EQ(slotHolder(4), 0U);
  }
}

TEST_F(HeftorProcessTest, AnotherProcessReadsTheWeightOfEveryTransducerKindAndUnit) {
  korvane::CSharedUnprocessedKorvane raw(0);
  ASSERT_TRUE(raw.Create());
  korvane::OSharedWeight block(0, korvane::OSharedWeight::Access::ReadOnly);
  ASSERT_TRUE(block.Create());
  const std::string calibration = std::string(kWeightFolder) + "Heftor.cal";
  for (const test::WeightCase& c : test::WeightCases()) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(test::WriteCaseFile(calibration, c));
    // Calibration file and raw record are both in place before the program starts, so each case
    // gets a fresh process that finds its own input.
    raw.Write(c.record);
    Heftor heftor;
    // The tolerance is relative, with a floor for small weights: 50,000 lbf allows 0.05, while an
    // expected 0 still allows 0.000001.
    const double tolerance = 1e-6 * std::max(1.0, std::abs(c.expectedLbf));
    korvane::SharedWeightBlock record;
    EXPECT_TRUE(WaitUntil([&] {
      block.Read(record);
      return std::abs(record.value - c.expectedLbf) < tolerance;
    })) << record.value;
    heftor.PostClose();
    EXPECT_TRUE(heftor.Ends());
  }
}

TEST_F(HeftorProcessTest, TheWeightBlockIsWrittenTenTimesASecond) {
  korvane::OSharedWeight block(0, korvane::OSharedWeight::Access::ReadOnly);
  ASSERT_TRUE(block.Create());
  Heftor heftor;
  korvane::SharedWeightBlock record;
  ASSERT_TRUE(WaitUntil([&] {
    block.Read(record);
    return record.stamp != 0;
  }));
  // Sample the stamps for two seconds: a new one about every 100 ms (1,000,000
  // units of 100 ns), never sooner; a loaded machine may delay a pass.
  std::vector<std::uint64_t> stamps{record.stamp};
  const auto end = std::chrono::steady_clock::now() + 2s;
  while (std::chrono::steady_clock::now() < end) {
    block.Read(record);
    if (record.stamp != stamps.back()) stamps.push_back(record.stamp);
    std::this_thread::sleep_for(5ms);
  }
  // Two seconds at 100 ms give about 20 new stamps besides the first one. The lower bound accepts
  // a machine running at half the pace, and the upper one leaves room for a write at either edge.
  EXPECT_GE(stamps.size(), 10U);
  EXPECT_LE(stamps.size(), 22U);
  for (std::size_t i = 1; i < stamps.size(); ++i) {
    // 990,000 units are 99 ms, which leaves 1 ms for rounding in the timer.
    EXPECT_GE(stamps[i] - stamps[i - 1], 990000U);
  }
  heftor.PostClose();
  EXPECT_TRUE(heftor.Ends());
}

}  // namespace
}  // namespace heftor
