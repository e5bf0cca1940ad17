#pragma once
// A private world for each test process: its own IPC namespace, drive C:,
// config folder and runtime folder, so parallel test runs never meet. Child
// processes that a test starts inherit the same world through the environment.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::test {
class ScopedEnv;
}

namespace korvane::test {

// The process's temporary root (created on first use, removed at exit by the
// process that created it).
const std::filesystem::path& testRoot();

// A fresh empty folder below the test root.
std::filesystem::path makeTempDir(const std::string& hint = "t");

// Child roles: a test can start this same executable with "--child=<name> args..."
// to act as a second process; the registered function's result is the exit code.
using ChildRole = std::function<int(int argc, char** argv)>;
bool registerChildRole(const std::string& name, ChildRole role);

// The path of the running test executable (for starting child roles).
std::filesystem::path selfExecutable();

// Sets the environment up; called by the test main before anything else.
void prepareProcessEnvironment();

// A world of one test's own inside the process's: a fresh drive C:, config
// and runtime folder and IPC namespace, so what the programs of one test
// leave (settings, day folders and logs, shared blocks, pipes, locks) never
// meets the next. Its end ends every process still running in it (programs
// that the test's programs started included) and brings the process's world
// back.
class TestWorld {
 public:
  TestWorld();
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

 private:
  std::filesystem::path root_;
  std::string ipcNamespace_;
  std::vector<std::unique_ptr<platform::test::ScopedEnv>> saved_;
};

// Runs a registered child role when argv asks for one; returns -1 otherwise.
int runChildRoleIfAsked(int argc, char** argv);

}  // namespace korvane::test

// Registers a child role at static-initialisation time:
//   KORVANE_CHILD_ROLE(writer) { ...; return 0; }
#define KORVANE_CHILD_ROLE(name)                                          \
  static int korvaneChildRole_##name(int argc, char** argv);              \
  static const bool korvaneChildRoleRegistered_##name =                   \
      ::korvane::test::registerChildRole(#name, korvaneChildRole_##name); \
  static int korvaneChildRole_##name([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
