#include "testsupport/TestEnvironment.h"

#include <sys/mman.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/tests/ScopedEnv.h"

namespace korvane::test {
namespace {

std::map<std::string, ChildRole>& roles() {
  static std::map<std::string, ChildRole> table;
  return table;
}

// True when the process's environment holds `marker` (a variable and its
// value). Processes of other users cannot be read and never match.
bool livesInWorld(const std::filesystem::path& proc, const std::string& marker) {
  std::ifstream in(proc / "environ", std::ios::binary);
  std::string variables((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return variables.find(marker) != std::string::npos;
}

// Ends every process of this world but this one; how many it found.
int killWorldOnce(const std::string& marker) {
  int found = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    if (pid != ::getpid() && livesInWorld(entry.path(), marker)) {
      ::kill(pid, SIGKILL);
      ++found;
    }
  }
  return found;
}

// Programs that a test's programs started (the logger starts gauge programs
// in new sessions) would outlive the test: everything still running in this
// world is ended with it. One sweep is not enough: a gauge program that sees
// the logger go starts a new one, and a program being started during the
// sweep may be missed, so sweeps repeat until one finds nothing (1 s at most).
void endWorldProcesses(const char* variable, const std::filesystem::path& value) {
  const std::string marker = std::string(variable) + '=' + value.string() + '\0';
  for (int sweep = 0; sweep < 50 && killWorldOnce(marker) > 0; ++sweep) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Shared blocks and mutex segments outlive their programs when nobody
// unlinks them (a killed program, a mutex's segment): once the world's
// programs are gone, its namespace's objects go too.
void removeSharedObjects(const std::string& ipcNamespace) {
  const std::string prefix = "korvane." + ipcNamespace + ".";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) ::shm_unlink(("/" + name).c_str());
  }
}

std::string processNamespace() { return "t" + std::to_string(::getpid()); }

void setEnv(const char* name, const std::filesystem::path& value) { ::setenv(name, value.c_str(), 1); }

// The variables that place a world: its drive C:, other drives, config and
// runtime folders, and its IPC namespace.
constexpr const char* kWorldVariables[] = {"KORVANE_DRIVE_C", "KORVANE_DRIVES",        "XDG_CONFIG_HOME",
                                           "XDG_RUNTIME_DIR", "KORVANE_IPC_NAMESPACE", "KORVANE_TEST_WORLD"};

// Makes the world's folders below `root` and points the variables at them.
void enterWorld(const std::filesystem::path& root, const std::string& ipcNamespace) {
  for (const char* sub : {"C", "drives", "config", "runtime"}) {
    std::filesystem::create_directories(root / sub);
  }
  std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all);
  setEnv("KORVANE_DRIVE_C", root / "C");
  setEnv("KORVANE_DRIVES", root / "drives");
  setEnv("XDG_CONFIG_HOME", root / "config");
  setEnv("XDG_RUNTIME_DIR", root / "runtime");
  ::setenv("KORVANE_IPC_NAMESPACE", ipcNamespace.c_str(), 1);
}

struct RootHolder {
  std::filesystem::path path;
  bool owner = false;
  ~RootHolder() {
    if (owner && !path.empty()) {
      endWorldProcesses("KORVANE_TEST_ROOT", path);
      removeSharedObjects(processNamespace());
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  }
};

RootHolder& holder() {
  static RootHolder root;
  return root;
}

}  // namespace

const std::filesystem::path& testRoot() {
  RootHolder& root = holder();
  if (root.path.empty()) {
    if (const char* inherited = std::getenv("KORVANE_TEST_ROOT")) {
      root.path = inherited;
    } else {
      std::string pattern = (std::filesystem::temp_directory_path() / "korvane-test-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
      }
      root.path = pattern;
      root.owner = true;
    }
  }
  return root.path;
}

std::filesystem::path makeTempDir(const std::string& hint) {
  static std::mutex lock;
  static int counter = 0;
  std::lock_guard<std::mutex> guard(lock);
  std::filesystem::path dir = testRoot() / (hint + "-" + std::to_string(++counter));
  std::filesystem::create_directories(dir);
  return dir;
}

bool registerChildRole(const std::string& name, ChildRole role) {
  roles()[name] = std::move(role);
  return true;
}

std::filesystem::path selfExecutable() { return std::filesystem::read_symlink("/proc/self/exe"); }

void prepareProcessEnvironment() {
  if (std::getenv("KORVANE_TEST_ROOT") != nullptr) {
    testRoot();  // a child: the parent's world is already in the environment
    return;
  }
  const std::filesystem::path& root = testRoot();
  setEnv("KORVANE_TEST_ROOT", root);
  enterWorld(root, processNamespace());
  ::setenv("KORVANE_HID_BACKEND", "fake", 0);
  ::setenv("KORVANE_FTDI_BACKEND", "fake", 0);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

TestWorld::TestWorld() {
  static int count = 0;
  root_ = makeTempDir("world");
  ipcNamespace_ = processNamespace() + "w" + std::to_string(++count);
  for (const char* name : kWorldVariables) {
    const char* value = std::getenv(name);
    // Keeps the variable as it is, to be brought back when the world ends.
    saved_.push_back(std::make_unique<platform::test::ScopedEnv>(
        name, value != nullptr ? std::optional<std::string>(value) : std::nullopt));
  }
  enterWorld(root_, ipcNamespace_);
  setEnv("KORVANE_TEST_WORLD", root_);
}

TestWorld::~TestWorld() {
  endWorldProcesses("KORVANE_TEST_WORLD", root_);
  removeSharedObjects(ipcNamespace_);
  saved_.clear();  // the variables as they were
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

int runChildRoleIfAsked(int argc, char** argv) {
  constexpr std::string_view prefix = "--child=";
  if (argc < 2 || std::string_view(argv[1]).substr(0, prefix.size()) != prefix) {
    return -1;
  }
  std::string name(std::string_view(argv[1]).substr(prefix.size()));
  auto it = roles().find(name);
  if (it == roles().end()) {
    return 125;
  }
  return it->second(argc - 1, argv + 1);
}

}  // namespace korvane::test
