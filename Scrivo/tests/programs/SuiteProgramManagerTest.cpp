// The logger's management of the gauge programs, with stand-in programs
// copied into a temporary install folder under the suite's names.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Scrivo/programs/DataSettingsChannels.h"
#include "Scrivo/programs/SuiteProgramManager.h"
#include "platform/messagebox/Prompter.h"
#include "platform/process/Launcher.h"
#include "platform/process/ProcessList.h"
#include "testsupport/EventLines.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"
#include "testsupport/WorldTest.h"

namespace scrivo {
namespace {

using namespace std::chrono_literals;

GaugeChannel channel(int kind, int slot, int hasGauge, const std::string& key) {
  GaugeChannel c;
  c.nKind = kind;
  c.nSlot = slot;
  c.bHasGauge = hasGauge;
  c.strKey = key;
  return c;
}

// Date and Time, then Tension (button 0), Pressure2 (1), Volume (2, no
// program installed) and Rate (3, no program).
std::vector<GaugeChannel> channelList() {
  return {channel(0, -1, 0, ""),        channel(1, -1, 0, ""),        channel(4, 0, 1, "Heftor"),
          channel(6, 1, 1, "Baromix2"), channel(13, 2, 1, "Rivulon"), channel(11, 3, 0, "Rate")};
}

// Each test in a world of its own: a stand-in an earlier test left on its
// way out (one that ignores the close) is never counted as running here.
class SuiteProgramManagerTest : public korvane::test::WorldTest {
 protected:
  SuiteProgramManagerTest()
      : install_(korvane::test::makeTempDir("install")),
        log_(korvane::test::makeTempDir("stublog")),
        processes_(install_),
        channels_(channelList()) {
    for (const char* name : {"Heftor", "Baromix", "Calorin"}) {
      std::filesystem::copy_file(SCRIVO_GAUGE_STUB, install_ / name);
    }
    ::setenv("KORVANE_STUB_LOG", log_.c_str(), 1);
    ::unsetenv("KORVANE_STUB_IGNORE_CLOSE");
    map_.Create();
    SuiteProgramManager::Services services;
    services.eventLog = events_.sink();
    services.saveSettings = [this] { ++saves_; };
    services.resetFlowTotal = [this](int index) { resets_.push_back(index); };
    services.onCalibrationChanged = [this](int slot) { changed_.push_back(slot); };
    services.onCalibrationReset = [this](int slot) { reset_.push_back(slot); };
    services.now = [this] { return now_; };
    manager_ = std::make_unique<SuiteProgramManager>(channels_, map_, processes_, services);
  }
  ~SuiteProgramManagerTest() override {
    for (const auto& file : std::filesystem::directory_iterator(log_)) {
      const auto pid = static_cast<pid_t>(std::stoul(file.path().extension().string().substr(1)));
      if (platform::processExecutableName(pid) != file.path().stem()) continue;
      platform::terminateProcess(pid);
      korvane::test::within(5000ms, [pid] { return !platform::isProcessAlive(pid); });
    }
  }

  // The stand-ins started so far under `name`, with their arguments.
  std::vector<std::string> started(const std::string& name) {
    std::vector<std::string> arguments;
    for (const auto& file : std::filesystem::directory_iterator(log_)) {
      if (file.path().stem() != name) continue;
      std::ifstream in(file.path());
      std::stringstream text;
      text << in.rdbuf();
      arguments.push_back(text.str());
    }
    return arguments;
  }
  // A stand-in started by the test itself, not by the logger.
  std::uint32_t startOurselves(const std::string& executable) {
    std::optional<std::uint32_t> pid = processes_.Start(executable, "");
    EXPECT_TRUE(pid);
    EXPECT_TRUE(korvane::test::within(5000ms, [&] { return FindProcessTopWindow(*pid).has_value(); }));
    return pid.value_or(0);
  }
  std::uint32_t slotId(int slot) {
    korvane::ProcessIDMapBlock ids;
    map_.Read(ids);
    return ids.processId[slot];
  }
  void click(int position) {
    manager_->OnGaugeButton(position);
    now_ += 600ms;  // past the lock-out
  }
  bool hasLine(const std::string& line) { return events_.count(line) == 1; }

  std::filesystem::path install_, log_;
  SuiteProcesses processes_;
  GaugeChannelVector channels_;
  korvane::CSharedProcessIDMap map_;
  korvane::test::EventLines events_;
  std::chrono::steady_clock::time_point now_{std::chrono::seconds(1000)};
  int saves_ = 0;
  std::vector<int> resets_, changed_, reset_;
  std::unique_ptr<SuiteProgramManager> manager_;
};

TEST_F(SuiteProgramManagerTest,
       AButtonStartsTheChannelsProgramWithItsInstanceAndASecondClickWithin500msIsIgnored) {
  manager_->OnGaugeButton(1);
  manager_->OnGaugeButton(1);  // within the lock-out: nothing happens
  ASSERT_TRUE(korvane::test::within(5000ms, [&] { return !started("Baromix").empty(); }));
  EXPECT_EQ(started("Baromix"), std::vector<std::string>{"2\n"});
  GaugeChannel e = channels_.GetAt(3);
  EXPECT_EQ(e.bGaugeOpen, 1);
  EXPECT_NE(e.dwProcessId, 0u);
  EXPECT_EQ(e.hProcess, e.dwProcessId);
  EXPECT_EQ(manager_->GaugeChecks()[1], 1);
  EXPECT_EQ(saves_, 1);

  // After the lock-out the next click closes it: WM_CLOSE is enough.
  now_ += 500ms;
  ASSERT_TRUE(korvane::test::within(5000ms, [&] { return FindProcessTopWindow(e.dwProcessId).has_value(); }));
  manager_->OnGaugeButton(1);
  EXPECT_EQ(manager_->GaugeChecks()[1], 0);
  EXPECT_FALSE(platform::isProcessAlive(static_cast<pid_t>(e.dwProcessId)));
  EXPECT_TRUE(hasLine("LaunchGauge(close), Close gauge: Baromix2, PID: " + std::to_string(e.dwProcessId)));
  EXPECT_EQ(channels_.GetAt(3).dwProcessId, 0u);
  EXPECT_EQ(saves_, 2);
}

TEST_F(SuiteProgramManagerTest, ARunningProgramIsAdoptedNotStartedTwice) {
  const std::uint32_t heftor = startOurselves("Heftor.exe");
  map_.SetSlot(4, heftor);
  click(0);
  // The stand-in writes its line once it runs; only the one started above may.
  ASSERT_TRUE(korvane::test::within(5000ms, [&] { return !started("Heftor").empty(); }));
  EXPECT_EQ(started("Heftor").size(), 1u);
  EXPECT_EQ(channels_.GetAt(2).dwProcessId, heftor);
  EXPECT_EQ(channels_.GetAt(2).hProcess, 0u);
  EXPECT_EQ(manager_->GaugeChecks()[0], 1);
}

TEST_F(SuiteProgramManagerTest,
       AtStartRunningProgramsAreAdoptedAndOpenOnesStartedUnlessTheIdIsAnotherProgram) {
  const std::uint32_t heftor = startOurselves("Heftor.exe");
  map_.SetSlot(4, heftor);
  map_.SetSlot(6, static_cast<std::uint32_t>(::getpid()));  // a reused id: not the pressure program
  for (int i : {3, 4}) {
    GaugeChannel e = channels_.GetAt(i);
    e.bGaugeOpen = 1;
    channels_.SetAt(i, e);
  }
  manager_->OpenConfiguredGauges();

  EXPECT_TRUE(hasLine("Found opened gauge: Heftor, PID: " + std::to_string(heftor)));
  EXPECT_EQ(started("Heftor").size(), 1u);
  const std::uint32_t baromix = channels_.GetAt(3).dwProcessId;
  EXPECT_NE(baromix, static_cast<std::uint32_t>(::getpid()));
  EXPECT_TRUE(hasLine("opened gauge: " + std::to_string(baromix)));
  EXPECT_EQ(slotId(6), baromix);
  // The flow meter is not installed: reported, the channel marked closed.
  EXPECT_TRUE(hasLine("opened gauge failed"));
  EXPECT_EQ(channels_.GetAt(4).bGaugeOpen, 0);
  EXPECT_EQ(manager_->GaugeChecks(), (std::array<int, 9>{1, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SuiteProgramManagerTest, AProgramThatIgnoresCloseIsEndedOnlyWhenTheLoggerStartedIt) {
  ::setenv("KORVANE_STUB_IGNORE_CLOSE", "1", 1);
  click(1);  // started by the logger
  const std::uint32_t ours = channels_.GetAt(3).dwProcessId;
  ASSERT_TRUE(korvane::test::within(5000ms, [&] { return FindProcessTopWindow(ours).has_value(); }));
  click(1);
  EXPECT_FALSE(platform::isProcessAlive(static_cast<pid_t>(ours)));
  EXPECT_EQ(manager_->GaugeChecks()[1], 0);

  const std::uint32_t theirs = startOurselves("Heftor.exe");
  map_.SetSlot(4, theirs);
  click(0);  // adopted
  click(0);  // the close fails: it runs on and keeps its button
  EXPECT_TRUE(platform::isProcessAlive(static_cast<pid_t>(theirs)));
  EXPECT_EQ(manager_->GaugeChecks()[0], 1);
  EXPECT_EQ(channels_.GetAt(2).dwProcessId, theirs);
}

TEST_F(SuiteProgramManagerTest, AMissingProgramOrAButtonWithoutChannelChangesNothing) {
  click(2);  // no flow meter installed
  click(7);  // no channel at position 7
  EXPECT_EQ(manager_->GaugeChecks(), (std::array<int, 9>{}));
  EXPECT_EQ(saves_, 0);
  EXPECT_EQ(manager_->SetGaugeButtonIcons(), (std::array<int, 9>{149, 153, 156, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SuiteProgramManagerTest, NoticesGiveTheirEventLinesAndAreIgnoredAfterTheClose) {
  map_.SetSlot(4, 4242);
  EXPECT_EQ(manager_->OnGaugeNotify(102, 4), 0);
  EXPECT_TRUE(hasLine("GaugeOpened(), Gauge Heftor opened by itself"));
  EXPECT_EQ(channels_.GetAt(2).dwProcessId, 4242u);
  EXPECT_EQ(manager_->GaugeChecks()[0], 1);
  manager_->OnGaugeNotify(102, 4);
  EXPECT_TRUE(hasLine("GaugeOpened(), Opened gauge: Heftor, PID: 4242"));

  manager_->OnGaugeNotify(103, 4);
  EXPECT_TRUE(hasLine("GaugeClosed(), Gauge Heftor, PID: 4242 closed by itself"));
  EXPECT_EQ(manager_->GaugeChecks()[0], 0);
  EXPECT_EQ(channels_.GetAt(2).bGaugeOpen, 0);

  manager_->OnGaugeNotify(104, 13);
  manager_->OnGaugeNotify(104, 11);  // a rate: the line, no reset
  EXPECT_TRUE(hasLine("Rivulon Reset Gauge Value"));
  EXPECT_TRUE(hasLine("Rate Reset Gauge Value"));
  EXPECT_EQ(resets_, std::vector<int>{4});

  manager_->OnGaugeNotify(100, 5);
  manager_->OnGaugeNotify(101, 7);
  manager_->OnGaugeNotify(105, 4);        // no such code
  manager_->OnGaugeNotify(102, 1 << 20);  // no such slot
  EXPECT_EQ(changed_, std::vector<int>{5});
  EXPECT_EQ(reset_, std::vector<int>{7});

  const std::size_t lines = events_.lines().size();
  manager_->SetClosing();
  for (std::uint64_t code : {100, 101, 102, 103, 104}) manager_->OnGaugeNotify(code, 4);
  EXPECT_EQ(events_.lines().size(), lines);
  EXPECT_EQ(changed_.size(), 1u);
  EXPECT_EQ(manager_->GaugeChecks()[0], 0);
}

TEST_F(SuiteProgramManagerTest, TheCloseQuestionComesOnlyWhileASuiteProgramRunsAndYesClosesTheChannels) {
  platform::ScopedRecordingPrompter prompter;
  // No stand-in runs yet in this test's world.
  ASSERT_TRUE(korvane::test::within(5000ms, [&] { return manager_->NoSuiteProgramRunning(); }));
  manager_->AskToCloseAllGauges();
  EXPECT_TRUE(prompter->shown().empty());

  click(0);
  const std::uint32_t heftor = channels_.GetAt(2).dwProcessId;
  ASSERT_TRUE(korvane::test::within(5000ms, [&] { return FindProcessTopWindow(heftor).has_value(); }));
  EXPECT_FALSE(manager_->NoSuiteProgramRunning());
  prompter->queueAnswer(platform::mb::IDNO);
  manager_->AskToCloseAllGauges();
  EXPECT_TRUE(platform::isProcessAlive(static_cast<pid_t>(heftor)));

  prompter->queueAnswer(platform::mb::IDYES);
  manager_->AskToCloseAllGauges();
  EXPECT_EQ(prompter->texts(), std::vector<std::string>(2, SuiteProgramManager::kCloseAllQuestion));
  EXPECT_FALSE(platform::isProcessAlive(static_cast<pid_t>(heftor)));
  EXPECT_EQ(channels_.GetAt(2).bGaugeOpen, 0);
}

// The main dialog's own list: the depth entry has no calibration key, yet its
// lines name its program as the other entries' lines name theirs.
TEST_F(SuiteProgramManagerTest, TheDepthPanelsLinesNameItsProgram) {
  std::vector<DATASETTINGS_T> list(2);
  list[0].nKind = 2;  // Depth
  list[0].bHasGauge = 1;
  list[0].nSlot = 0;
  list[1].nKind = 4;
  list[1].bHasGauge = 1;
  list[1].nSlot = 1;
  list[1].strKey = "Heftor";
  DataSettingsChannels entries(list);
  SuiteProgramManager::Services services;
  services.eventLog = events_.sink();
  SuiteProgramManager manager(entries, map_, processes_, services);

  map_.SetSlot(2, 6335);
  manager.OnGaugeNotify(102, 2);
  manager.OnGaugeNotify(102, 2);
  manager.OnGaugeNotify(103, 2);
  map_.SetSlot(4, 4242);
  manager.OnGaugeNotify(102, 4);
  for (const char* line :
       {"GaugeOpened(), Gauge Fathomel opened by itself", "GaugeOpened(), Opened gauge: Fathomel, PID: 6335",
        "GaugeClosed(), Gauge Fathomel, PID: 6335 closed by itself",
        "GaugeOpened(), Gauge Heftor opened by itself"})
    EXPECT_TRUE(hasLine(line)) << line;
  EXPECT_EQ(list[1].strKey, "Heftor");
  EXPECT_TRUE(list[0].strKey.empty());  // the list itself is not changed
}

}  // namespace
}  // namespace scrivo
