/*
 * Exercises what the program does around its start: claiming a slot in the shared process map,
 * registering its calibration path, and starting a logger when this user has none. The last test
 * covers the averaging of live samples. Much of the state is real and outlives a single object,
 * such as shared memory, files and child processes, so several tests clear a slot, stop a child or
 * remove a folder before they end. The logger check takes its process list and its start function
 * as arguments, which lets the tests decide what runs and whether a start succeeds.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

#include <string>
#include <vector>

#include "Calorin/CCalorinApp.h"
#include "Calorin/LiveCapture.h"
#include "platform/messagebox/Prompter.h"
#include "platform/process/ProcessList.h"
#include "shared/blocks/CSharedProcessIDMap.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "testsupport/NamedIdleProcess.h"
#include "testsupport/ProcessMap.h"
#include "testsupport/Within.h"

namespace calorin {
namespace {

using korvane::test::setSlot;
using korvane::test::slotHolder;

TEST(CCalorinAppTest, InstanceFiveTakesSlotSevenOnceAndGivesItBack) {
  const auto self = static_cast<std::uint32_t>(::getpid());
  {
    CCalorinApp first(5);
    ASSERT_TRUE(first.ClaimSlot());
    EXPECT_EQ(slotHolder(7), self);
    CCalorinApp second(5);
    // Slot 8 is still free at this point, so a claim that finds its slot taken fails and does not
    // move on to another one.
    EXPECT_FALSE(second.ClaimSlot());  // this instance runs already
    CCalorinApp other(2);
    EXPECT_TRUE(other.ClaimSlot());
    EXPECT_EQ(slotHolder(8), self);
  }
  // Leaving the block destroys the three objects, and the slots go back to 0, the value of a free
  // slot.
  EXPECT_EQ(slotHolder(7), 0U);
  EXPECT_EQ(slotHolder(8), 0U);
}

// A stored id counts only when it is a live temperature display: a live
// process of another program (the id reused after a crash) gives the slot
// up, a live "Calorin" keeps it.
TEST(CCalorinAppTest, AStoredIdMustBeALiveTemperatureDisplay) {
  korvane::CSharedProcessIDMap held;  // the map lives while someone holds it
  ASSERT_TRUE(held.Create());
  for (const char* program : {"Otherprog", "Calorin"}) {
    const korvane::test::NamedIdleProcess child(program);
    ASSERT_TRUE(child.Started());
    // Plants the child's id as if that process had claimed the slot itself.
    setSlot(7, child.Pid());
    {
      CCalorinApp app(1);
      const bool display = std::string(program) == "Calorin";
      // For "Otherprog" the claim succeeds and this process's id replaces the child's; for
      // "Calorin" it fails and the child's id stays.
      EXPECT_EQ(app.ClaimSlot(), !display) << program;
      EXPECT_EQ(slotHolder(7), display ? child.Pid() : static_cast<std::uint32_t>(::getpid())) << program;
    }
    // After the "Calorin" round the slot still holds the child's id, because an app whose claim
    // failed leaves it alone. It is cleared here so that no later claim meets it.
    setSlot(7, 0);
  }
}

TEST(CCalorinAppTest, TheTemplateEntryGivesTheCalibrationPath) {
  CCalorinApp::CreateSuiteFolders();
  const CCalorinApp startup(3);
  // No template yet: the first registration writes an empty one, the next
  // one finds it and adds the entry.
  EXPECT_EQ(startup.RegisterCalibrationPath(), "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin3.cal");
  // Stores path and title under this instance's entry, "Calorin3". From then on the registration
  // returns the stored path in place of the default one.
  startup.RegisterTitle("C:\\Elsewhere\\probe.cal", "Tank");
  EXPECT_EQ(startup.RegisterCalibrationPath(), "C:\\Elsewhere\\probe.cal");
  korvane::CCalibrationTemplate calibrationTemplate;
  ASSERT_TRUE(calibrationTemplate.ReadTemplateFile());
  std::string path;
  std::string title;
  ASSERT_TRUE(calibrationTemplate.Lookup("Calorin3", path, title));
  EXPECT_EQ(title, "Tank");
}

// Builds a process list out of names alone, with ids counting up from 100. The names are captured
// by value because the callable is used after this function has returned.
korvane::CEnumProcess Processes(std::vector<std::string> names) {
  return korvane::CEnumProcess([names] {
    std::vector<platform::ProcessEntry> entries;
    pid_t pid = 100;
    for (const std::string& name : names) {
      entries.push_back({pid++, 0, name});
    }
    return std::optional(entries);
  });
}

TEST(CCalorinAppTest, TheLoggerStartsOnlyWhenNoneRuns) {
  platform::ScopedRecordingPrompter prompter;
  struct Case {
    std::vector<std::string> running;
    // One result for each expected attempt, in order. The lookup uses at(), so an attempt beyond
    // the list throws and fails the test.
    std::vector<bool> starts;  // what each attempt gives
    std::vector<std::string> attempts;
    bool reported;
  };
  // With no logger running "Scrivo.exe" is tried first, and "Murvale.exe" only when that start
  // fails. A message appears only when both fail; a running logger of either name means no attempt
  // at all.
  const std::vector<Case> cases = {
      {{"murvale"}, {}, {}, false},  // the other logger, named in another case
      {{"Scrivo"}, {}, {}, false},
      {{"bash"}, {true}, {"Scrivo.exe"}, false},
      {{}, {false, true}, {"Scrivo.exe", "Murvale.exe"}, false},
      {{}, {false, false}, {"Scrivo.exe", "Murvale.exe"}, true},
  };
  for (const Case& c : cases) {
    // The prompter serves all cases, so its texts are cleared to keep the count below per case.
    prompter->clear();
    std::vector<std::string> attempts;
    korvane::CEnumProcess processes = Processes(c.running);
    korvane::StartLoggerIfNeeded(
        processes,
        [&](std::string_view program) {
          attempts.emplace_back(program);
          return c.starts.at(attempts.size() - 1);
        },
        kLoggerCheckSource);
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(prompter->texts().size(), c.reported ? 1U : 0U);
  }
}

// Another user's logger is none of ours: the check starts this user's own.
TEST(CCalorinAppTest, AnotherUsersLoggerIsNotOurs) {
  if (::geteuid() != 0) GTEST_SKIP() << "running a process as another user needs root";
  const std::filesystem::path folder = "/tmp/korvane-foreign-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder);
  const auto program = folder / "Scrivo";
  // The process list shows the name of the file that was executed, so a copy of sleep called
  // "Scrivo" passes for a logger.
  std::filesystem::copy_file("/bin/sleep", program, std::filesystem::copy_options::overwrite_existing);
  // The other user must be able to enter the folder and run the copy, whatever the umask of this
  // process is.
  for (const auto& path : {folder, program}) std::filesystem::permissions(path, std::filesystem::perms(0755));
  const pid_t child = ::fork();
  if (child == 0) {
    // The group is given up first, because after setuid the child no longer has the right to
    // change it. If a step fails, _exit ends the child at once, without running the rest of the
    // test a second time.
    if (::setgid(65534) == 0 && ::setuid(65534) == 0) ::execl(program.c_str(), "Scrivo", "60", nullptr);
    ::_exit(127);
  }
  ASSERT_GT(child, 0);
  // fork returns before the child has reached execl, so the test waits until the list shows the
  // new name. The result is asserted only after the child is killed and the folder removed; an
  // earlier return would leave both behind.
  const bool seen = korvane::test::within(std::chrono::seconds(10), [&] {
    const auto all = platform::listProcesses();
    return all && std::any_of(all->begin(), all->end(), [&](const platform::ProcessEntry& e) {
             return e.pid == child && e.name == "Scrivo";
           });
  });
  // This user's processes, less the loggers that tests running beside this
  // one start: only the other user's "Scrivo" could stop the start here.
  korvane::CEnumProcess processes([child]() -> std::optional<std::vector<platform::ProcessEntry>> {
    auto own = platform::listOwnProcesses();
    if (own) {
      // The child's own "Scrivo" is spared: if the list of own processes contained it, the check
      // would see a logger and the attempts would stay empty.
      std::erase_if(
          *own, [child](const platform::ProcessEntry& e) { return e.name == "Scrivo" && e.pid != child; });
    }
    return own;
  });
  std::vector<std::string> attempts;
  korvane::StartLoggerIfNeeded(
      processes,
      [&](std::string_view logger) {
        attempts.emplace_back(logger);
        return true;
      },
      kLoggerCheckSource);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(seen);
  EXPECT_EQ(attempts, std::vector<std::string>{"Scrivo.exe"});
}

// Each Sample takes the record that is in shared memory at that moment, which is why the second
// Write stands between the samples. Channel 6 is found at index 1 of the block opened with 2; the
// flag picks the rate or the analog value. The means are (1000 + 2000) / 2 = 1500 and (1.5 + 2.5)
// / 2 = 2.
TEST(LiveCaptureTest, TheMeanOfTheChannelsFrequencyOrVoltage) {
  korvane::CSharedUnprocessedKorvane raw(2);
  ASSERT_TRUE(raw.Create());
  korvane::RawAcquisitionRecord record;
  record.rate[1] = 1000;
  record.analog[1] = 1.5F;
  raw.Write(record);
  LiveCapture frequency(6, true);
  LiveCapture volts(6, false);
  frequency.Start();
  volts.Start();
  frequency.Sample();
  volts.Sample();
  record.rate[1] = 2000;
  record.analog[1] = 2.5F;
  raw.Write(record);
  frequency.Sample();
  volts.Sample();
  EXPECT_DOUBLE_EQ(frequency.Mean(), 1500);
  EXPECT_DOUBLE_EQ(volts.Mean(), 2.0);
  EXPECT_EQ(volts.Count(), 2);
}

}  // namespace
}  // namespace calorin
