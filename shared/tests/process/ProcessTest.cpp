/*
 * Tests how running programs are found by name and how notices are posted to the windows of logger
 * programs. CEnumProcess is fed fixed lists for the matching rules and, in one test, the real
 * system with a live child and a zombie. CProcessMessage looks up its targets by name, posts a
 * code and a slot to their windows and then pauses; the tests pass in the pause function, so waits
 * are recorded instead of slept. The loggers are real child processes whose printed lines show
 * what arrived.
 */
#include <gtest/gtest.h>

#include "platform/tests/NoticeLogger.h"

#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeSender.h"
#include "platform/notices/NoticeWindow.h"
#include "shared/process/CEnumProcess.h"
#include "shared/process/CProcessMessage.h"
#include "shared/process/WindowMessages.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

using namespace std::chrono_literals;

// What the test program does when it is started again with --child=linger. The sleep ends by
// itself, so a child left over from an aborted test does not stay for good.
KORVANE_CHILD_ROLE(linger) {
  std::this_thread::sleep_for(30s);
  return 0;
}

namespace korvane {
namespace {

using platform::ProcessEntry;

using test::within;

// The list is captured by value, so each snapshot gets the same entries after the caller's list is
// gone.
CEnumProcess::ProcessSource fixedList(std::vector<ProcessEntry> list) {
  return [list] { return std::optional(list); };
}

TEST(CEnumProcess, MatchesNamesInTheirFirstSixCharactersAsNameExe) {
  // Heftor appears twice, as 10 and 17: a search must give the first. Entry 16 already ends in
  // .exe, which must not be added again.
  CEnumProcess processes(fixedList({{10, 0, "Heftor"},
                                    {11, 0, "Baromix"},
                                    {12, 0, "Fathomel"},
                                    {13, 0, "Ring"},
                                    {14, 0, "SerialBaromix"},
                                    {15, 0, ""},
                                    {16, 0, "KRSerial.exe"},
                                    {17, 0, "Heftor"}}));
  ASSERT_TRUE(processes.Snapshot());
  struct Case {
    const char* name;
    std::uint32_t id;  // 0: no match
  };
  const Case cases[] = {
      {"Heftor", 10},
      {"heftor.exe", 10},
      {"HEFTORX", 10},
      {"Fathomel.exe", 12},
      {"FATHOM", 12},
      {"Fatho", 0},
      {"Ring", 0},
      {"Ring.exe", 13},
      {"ring.EXE", 13},
      {"Baromix", 11},
      {"SerialBaromix.exe", 14},
      {"KRSeri", 16},
      {"KRSerial.exe", 16},
      {"Rotondo.exe", 0},
      {"", 0},
  };
  // Case is ignored and six characters are compared, counting the .exe that listed names get.
  // HEFTORX is cut to HEFTOR and matches; Ring fails against "Ring.e", while Ring.exe matches it;
  // Fatho is one character short of Fathom.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t id = 0;
    EXPECT_EQ(processes.FindProcessByName(c.name, id), c.id != 0);
    EXPECT_EQ(processes.HasProcessName(c.name), c.id != 0);
    // Also checks the misses: the id must still be 0 when nothing was found.
    EXPECT_EQ(id, c.id);
  }
  EXPECT_EQ(processes.GetProcessName(10), "Heftor.exe");
  EXPECT_EQ(processes.GetProcessName(16), "KRSerial.exe");
  EXPECT_EQ(processes.GetProcessName(15), "");
  EXPECT_EQ(processes.GetProcessName(99), "");
  EXPECT_TRUE(processes.HasProcessId(15));
  EXPECT_FALSE(processes.HasProcessId(99));
}

TEST(CEnumProcess, AFailedSnapshotKeepsTheLastLists) {
  // Captured by reference, so the same object can first succeed and then see its source fail.
  bool fail = false;
  CEnumProcess processes([&]() -> std::optional<std::vector<ProcessEntry>> {
    if (fail) return std::nullopt;
    return std::vector<ProcessEntry>{{42, 0, "Calorin"}};
  });
  ASSERT_TRUE(processes.Snapshot());
  fail = true;
  EXPECT_FALSE(processes.Snapshot());
  EXPECT_TRUE(processes.HasProcessId(42));
  EXPECT_EQ(processes.Names(), std::vector<std::string>{"Calorin.exe"});

  CEnumProcess none(fixedList({}));
  EXPECT_TRUE(none.Snapshot()) << "an empty system is still a snapshot";
  EXPECT_TRUE(none.Ids().empty());
}

TEST(CEnumProcess, ListsASpawnedChildByItsExecutableButNotAZombie) {
  QProcess child;
  child.start(QString::fromStdString(test::selfExecutable().string()), {"--child=linger"});
  ASSERT_TRUE(child.waitForStarted());
  const auto running = static_cast<std::uint32_t>(child.processId());
  // The child exits at once but is not waited for until the end of the test, so it stays in the
  // process table as a zombie.
  pid_t zombie = ::fork();
  // Uses _exit because a forked copy of the test program must not run the parent's exit handlers
  // or flush its buffers.
  if (zombie == 0) ::_exit(0);
  ASSERT_GT(zombie, 0);
  // Without this wait the snapshot could still meet the child before it has exited and rightly
  // list it.
  ASSERT_TRUE(within(5s, [&] { return !platform::isProcessAlive(zombie); }));

  // No source is given, so this one reads the processes of the real system.
  CEnumProcess processes;
  ASSERT_TRUE(processes.Snapshot());
  EXPECT_TRUE(processes.HasProcessId(running));
  EXPECT_EQ(processes.GetProcessName(running), test::selfExecutable().filename().string() + ".exe");
  EXPECT_TRUE(processes.HasProcessId(static_cast<std::uint32_t>(::getpid())));
  EXPECT_FALSE(processes.HasProcessId(static_cast<std::uint32_t>(zombie)));
  ::waitpid(zombie, nullptr, 0);
  child.kill();
  child.waitForFinished();
}

using Logger = platform::test::NoticeLogger;

TEST(CProcessMessage, WithoutALoggerNothingIsPostedAndNothingWaits) {
  int pauses = 0;
  // Counts the pauses instead of sleeping. With no program to post to, there must be none.
  CProcessMessage sender([&](std::chrono::milliseconds) { ++pauses; });
  EXPECT_EQ(sender.FindProcesses("Scrivo"), 0);
  EXPECT_FALSE(sender.SendGaugeOpened(4));
  EXPECT_EQ(pauses, 0);
}

TEST(CProcessMessage, PostsEachCodeToEveryWindowOfProgramsWhoseNameBeginsWithScrivo) {
  Logger named;
  Logger lowerCase;
  ASSERT_TRUE(named.start("ScrivoTest"));
  ASSERT_TRUE(lowerCase.start("scrivo"));
  std::vector<std::chrono::milliseconds> pauses;
  CProcessMessage sender([&](std::chrono::milliseconds wait) { pauses.push_back(wait); });

  struct Case {
    bool (CProcessMessage::*send)(long);
    long slot;
    const char* line;  // as the logger's window 1 prints it
  };
  const Case cases[] = {{&CProcessMessage::SendGaugeOpened, 4, "32000 102 4"},
                        {&CProcessMessage::SendDeviceChanged, 18, "32000 100 18"},
                        {&CProcessMessage::SendCalibrationChanged, 5, "32000 101 5"},
                        {&CProcessMessage::SendResetValue, 13, "32000 104 13"},
                        {&CProcessMessage::SendGaugeClosed, 2, "32000 103 2"}};
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    EXPECT_TRUE((sender.*c.send)(c.slot));
    // Just ScrivoTest is a target: the rest of a name may differ, but "scrivo" fails on its first
    // letter.
    EXPECT_EQ(sender.Processes(), std::vector<pid_t>{named.pid});
    // Each logger has two windows and prints the window's number first, so one send gives two
    // lines.
    expected.push_back(std::string("1 ") + c.line);
    expected.push_back(std::string("2 ") + c.line);
  }
  // One pause for each send and not for each window: five sends make ten lines but five pauses.
  EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(5, 100ms));
  EXPECT_EQ(named.linesAfterClose(), expected);
  EXPECT_TRUE(lowerCase.linesAfterClose().empty()) << "the name is compared with case";
}

}  // namespace
}  // namespace korvane
