/*
 * Checks the process list, the launcher and the single-instance lock against real processes. The
 * test program serves as its own helper: started with "--child=" and a role name, it runs one of
 * the roles defined below. Tests start such a child, wait with within() until the expected state
 * is reached, and then look at it from outside. Process state changes asynchronously, so starting
 * or ending a child is followed by a wait before anything is concluded from it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QProcess>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "platform/process/Launcher.h"
#include "platform/process/ProcessList.h"
#include "platform/process/SingleInstance.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

using namespace std::chrono_literals;

// Writes its arguments, one per line, to the file named first.
KORVANE_CHILD_ROLE(echo) {
  // The role argument is not counted here: argv[1] is the output file, and the arguments to echo
  // start at index 2.
  std::ofstream out(argv[1]);
  for (int i = 2; i < argc; ++i) {
    out << argv[i] << "\n";
  }
  return 0;
}

KORVANE_CHILD_ROLE(linger) {
  // Long enough for the tests to look at the process, but bounded, so a child that is never killed
  // still ends.
  std::this_thread::sleep_for(30s);
  return 0;
}

// Takes the single-instance lock named first, says so, and keeps it until killed.
KORVANE_CHILD_ROLE(holdlock) {
  platform::SingleInstance lock(argv[1]);
  std::printf(lock.isHeld() ? "held\n" : "refused\n");
  // Standard output is a pipe here and therefore fully buffered; without the flush the parent
  // would wait for the line until the sleep is over.
  std::fflush(stdout);
  std::this_thread::sleep_for(30s);
  return 0;
}

namespace platform {
namespace {

using korvane::test::within;

bool listed(pid_t pid, std::string* name = nullptr) {
  std::optional<std::vector<ProcessEntry>> processes = listProcesses();
  // A list that cannot be read counts as "not listed".
  if (!processes) return false;
  for (const ProcessEntry& entry : *processes) {
    if (entry.pid == pid) {
      if (name != nullptr) *name = entry.name;
      return true;
    }
  }
  return false;
}

std::string selfName() { return korvane::test::selfExecutable().filename().string(); }

void makeExecutable(const std::filesystem::path& path, bool executable) {
  // The temporary stream is closed at the end of this statement, before the mode is changed.
  std::ofstream(path) << "#!/bin/sh\n";
  ::chmod(path.c_str(), executable ? 0700 : 0600);
}

TEST(ProcessList, ListsARunningChildByItsExecutableFileAndSkipsAZombie) {
  QProcess child;
  child.start(QString::fromStdString(korvane::test::selfExecutable().string()), {"--child=linger"});
  ASSERT_TRUE(child.waitForStarted());
  const pid_t running = static_cast<pid_t>(child.processId());
  std::string name;
  ASSERT_TRUE(within(5s, [&] { return listed(running, &name); }));
  // Linux cuts the command name to 15 characters, so a longer name must come from the executable
  // file.
  EXPECT_GT(name.size(), 15u) << "a name longer than the kernel's command name";
  EXPECT_EQ(name, selfName());
  EXPECT_EQ(processExecutableName(running), selfName());
  EXPECT_TRUE(isProcessAlive(running));

  pid_t zombie = ::fork();
  // _exit skips the exit handlers and buffered output that the child copied from the test program.
  // Nobody waits for the child until further down, so it stays a zombie.
  if (zombie == 0) ::_exit(0);
  ASSERT_GT(zombie, 0);
  ASSERT_TRUE(within(5s, [&] { return !isProcessAlive(zombie); }));
  EXPECT_FALSE(listed(zombie));
  // The process entry still exists, so the two checks above must look at its state and not just at
  // its presence.
  EXPECT_TRUE(std::filesystem::exists("/proc/" + std::to_string(zombie))) << "still a zombie";
  ASSERT_EQ(::waitpid(zombie, nullptr, 0), zombie);
  // To kill(), 0 and -1 stand for groups of processes, so a bare probe with signal 0 could report
  // them as alive.
  EXPECT_FALSE(isProcessAlive(0));
  EXPECT_FALSE(isProcessAlive(-1));

  // A thread's id is no process id, though /proc answers for it too: a stale
  // process id reused as some program's thread must not count as running.
  std::atomic<pid_t> tid{0};
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    tid = ::gettid();
    while (!stop) std::this_thread::sleep_for(1ms);
  });
  // The thread has to publish its id first; until then tid is 0, which would pass the checks below
  // for the wrong reason.
  ASSERT_TRUE(within(5s, [&] { return tid != 0; }));
  EXPECT_FALSE(isProcessAlive(tid));
  EXPECT_FALSE(listed(tid));
  stop = true;
  worker.join();
  child.kill();
  child.waitForFinished();
}

TEST(Launcher, ResolvesOnlyExecutablesInTheGivenFolder) {
  auto folder = korvane::test::makeTempDir("install");
  makeExecutable(folder / "Heftor", true);
  makeExecutable(folder / "Notes", false);
  std::filesystem::create_directory(folder / "sub");
  makeExecutable(folder / "sub" / "Inner", true);
  struct Case {
    const char* name;
    const char* expected;  // nullptr: not resolved
  };
  // The ".exe" ending is optional and case is ignored, but the result has the spelling on disk. A
  // name with a separator is refused even where the file exists, as for "sub/Inner". "sub" is a
  // folder, which carries execute bits without being a program, and ".exe" leaves an empty name.
  const Case cases[] = {{"Heftor.exe", "Heftor"},
                        {"Heftor", "Heftor"},
                        {"hEFTOR.EXE", "Heftor"},
                        {"Notes.exe", nullptr},
                        {"Missing.exe", nullptr},
                        {"sub/Inner", nullptr},
                        {"..\\Heftor.exe", nullptr},
                        {"../install-1/Heftor", nullptr},
                        {"sub", nullptr},
                        {"", nullptr},
                        {".exe", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::filesystem::path> found = resolveProgram(folder, c.name);
    if (c.expected == nullptr) {
      EXPECT_FALSE(found.has_value());
    } else {
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(*found, folder / c.expected);
    }
  }
}

TEST(Launcher, NeverLooksInTheCurrentFolderOrThePath) {
  auto folder = korvane::test::makeTempDir("cwd");
  makeExecutable(folder / "Heftor", true);
  auto previous = std::filesystem::current_path();
  // The current folder now holds a matching executable, so a lookup that tried it would succeed.
  std::filesystem::current_path(folder);
  EXPECT_FALSE(siblingProgram("Heftor.exe").has_value());
  EXPECT_FALSE(siblingProgram("sh").has_value());
  EXPECT_FALSE(launchProgram("Heftor", {}).has_value()) << "relative paths are refused";
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  std::filesystem::current_path(previous);
  EXPECT_EQ(installFolder(), korvane::test::selfExecutable().parent_path());
}

TEST(Launcher, StartsTheSiblingWithItsArgumentsAndLeavesNoChildToReap) {
  auto out = korvane::test::makeTempDir("launch") / "args.txt";
  // The space, the dollar sign, the star and the quotes would be changed by a shell, so they
  // arrive intact only if none is involved.
  const std::vector<std::string> arguments = {"--child=echo", out.string(), "a b", "$HOME;*", "\"q\""};
  std::optional<pid_t> pid = launchSibling(selfName() + ".EXE", arguments);
  ASSERT_TRUE(pid.has_value());
  // The output file is complete only once the program has ended.
  ASSERT_TRUE(within(10s, [&] { return !isProcessAlive(*pid); }));
  std::ifstream in(out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a b", "$HOME;*", "\"q\""}));
  errno = 0;
  // isProcessAlive is false for a zombie too, so only waitpid can show that nothing is left to
  // reap.
  EXPECT_EQ(::waitpid(*pid, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD) << "the started program is not a child left for us to reap";
}

TEST(Launcher, ReportsAProgramThatCannotBeStartedAndTerminatesOne) {
  auto folder = korvane::test::makeTempDir("bad");
  // The file gets its execute bit but has no format the kernel can run, so the failure comes only
  // at exec and must still reach the caller.
  std::ofstream(folder / "Broken") << "not a program";
  ::chmod((folder / "Broken").c_str(), 0700);
  EXPECT_FALSE(launchProgram(folder / "Broken", {}).has_value());
  EXPECT_FALSE(launchProgram(folder / "Missing", {}).has_value());

  std::optional<pid_t> pid = launchProgram(korvane::test::selfExecutable(), {"--child=linger"});
  ASSERT_TRUE(pid.has_value());
  EXPECT_TRUE(isProcessAlive(*pid));
  EXPECT_TRUE(terminateProcess(*pid));
  // Sending the signal and the end of the process are separate events, hence the wait before the
  // second attempt, which must fail.
  EXPECT_TRUE(within(5s, [&] { return !isProcessAlive(*pid); }));
  EXPECT_FALSE(terminateProcess(*pid));
}

TEST(SingleInstance, RefusesASecondHolderUntilTheFirstIsKilled) {
  const std::string name = "Scrivo";
  QProcess holder;
  holder.start(QString::fromStdString(korvane::test::selfExecutable().string()),
               {"--child=holdlock", QString::fromStdString(name)});
  ASSERT_TRUE(holder.waitForStarted());
  // The child prints only after trying for the lock, so once its line is here the outcome is
  // settled.
  ASSERT_TRUE(holder.waitForReadyRead(10000));
  ASSERT_EQ(holder.readLine().trimmed(), "held");

  {
    // The refused instance is destroyed at the end of this block, while the first holder still
    // runs.
    SingleInstance second(name);
    EXPECT_FALSE(second.isHeld());
    EXPECT_TRUE(second.otherInstanceRuns());
  }
  struct stat info {};
  ASSERT_EQ(::stat(SingleInstance::lockPath(name).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // QProcess sends SIGKILL, so no destructor runs in the child and the lock has to lapse with the
  // process itself.
  holder.kill();
  ASSERT_TRUE(holder.waitForFinished(5000));
  SingleInstance third(name);
  EXPECT_TRUE(third.isHeld());
  EXPECT_FALSE(third.otherInstanceRuns());
  // POSIX record locks belong to a process and would let it lock the same file twice, so they
  // alone could not give this refusal.
  SingleInstance inSameProcess(name);
  EXPECT_FALSE(inSameProcess.isHeld()) << "a second holder in the same process is refused too";
}

}  // namespace
}  // namespace platform
