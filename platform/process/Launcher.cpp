/*
 * Finds a program by name in a folder and starts it detached. The path and argument array are
 * built first; then the first child forks again and exits, and the second child executes the
 * program. Both report through one pipe, which launchProgram reads until it holds a pid and knows
 * whether the exec failed. launchSibling chains lookup and start.
 */
#include "platform/process/Launcher.h"

#include "platform/process/ProcessList.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>

namespace platform {
inline namespace process {
namespace {

// The size test must come first: this form of std::equal reads `b` without knowing where it ends.
// The casts matter because tolower is undefined for negative char values.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// With the error_code overload a missing path gives false and does not throw.
bool isExecutableFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// False when the pipe ends before `length` bytes arrive; launchProgram takes that on its second
// read as "no failure record".
bool readAll(int fd, void* data, std::size_t length) {
  auto* bytes = static_cast<char*>(data);
  while (length > 0) {
    ssize_t got = ::read(fd, bytes, length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    length -= static_cast<std::size_t>(got);
  }
  return true;
}

// Runs in the intermediate child: only async-signal-safe calls from here on.
[[noreturn]] void runIntermediate(const char* path, char* const* argv, int reportFd) {
  pid_t grandchild = ::fork();
  if (grandchild == 0) {
    ::setsid();  // the program outlives our terminal and process group, as on Windows
    ::execv(path, argv);
    // Not started: report the failure as pid 0 followed by errno.
    int error = errno;
    pid_t none = 0;
    (void)!::write(reportFd, &none, sizeof none);
    (void)!::write(reportFd, &error, sizeof error);
    ::_exit(127);
  }
  // When the second fork failed nothing is written, so the parent's first read meets the end of
  // the pipe.
  if (grandchild > 0) {
    (void)!::write(reportFd, &grandchild, sizeof grandchild);
  }
  ::_exit(grandchild > 0 ? 0 : 1);
}

}  // namespace

// An unreadable link gives an empty path, which resolveProgram refuses.
std::filesystem::path installFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

std::optional<std::filesystem::path> resolveProgram(const std::filesystem::path& folder,
                                                    std::string_view programName) {
  std::string name(programName);
  // "Heftor.EXE" becomes "Heftor"; a bare ".exe" is too short and stays as it is.
  if (name.size() > 4 && equalsIgnoringCase(std::string_view(name).substr(name.size() - 4), ".exe")) {
    name.resize(name.size() - 4);
  }
  // Tested after the suffix is gone, so "...exe", which shrinks to "..", is refused too. An empty
  // folder would make the lookup relative to the current one.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
      folder.empty()) {
    return std::nullopt;
  }
  if (isExecutableFile(folder / name)) {
    return folder / name;
  }
  std::error_code ec;
  // A folder that cannot be opened gives an empty iteration. Entries come in no set order, so of
  // two names differing only in case either may be found.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (equalsIgnoringCase(entry.path().filename().string(), name) && isExecutableFile(entry.path())) {
      return entry.path();
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> siblingProgram(std::string_view programName) {
  return resolveProgram(installFolder(), programName);
}

std::optional<pid_t> launchProgram(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments) {
  if (!program.is_absolute()) {
    return std::nullopt;
  }
  // Everything the children need is built before forking.
  std::string path = program.string();
  std::vector<std::string> words;
  words.push_back(path);
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  // The pointers are taken once `words` is complete, since growing it would move the strings they
  // point into.
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);

  int report[2];
  // Setting close-on-exec at creation leaves no gap in which another thread's child could inherit
  // the write end and hold the pipe open.
  if (::pipe2(report, O_CLOEXEC) != 0) {
    return std::nullopt;
  }
  pid_t intermediate = ::fork();
  if (intermediate == 0) {
    ::close(report[0]);
    runIntermediate(path.c_str(), argv.data(), report[1]);
  }
  ::close(report[1]);
  // Our write end is closed by now; otherwise the reads below would never see the end of the pipe.
  if (intermediate < 0) {
    ::close(report[0]);
    return std::nullopt;
  }
  int status = 0;
  while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec (close-on-exec), so a started
  // program reports its pid alone; a failed exec adds a zero pid.
  pid_t started = 0;
  // The two children may write in either order. Pid 812 alone means started; 812 then 0 sets
  // execFailed; 0 read first fails the `started <= 0` test.
  bool havePid = readAll(report[0], &started, sizeof started);
  pid_t failed = -1;
  bool execFailed = havePid && readAll(report[0], &failed, sizeof failed) && failed == 0;
  ::close(report[0]);
  if (!havePid || started <= 0 || execFailed) {
    return std::nullopt;
  }
  return started;
}

std::optional<pid_t> launchSibling(std::string_view programName, const std::vector<std::string>& arguments) {
  std::optional<std::filesystem::path> program = siblingProgram(programName);
  if (!program) {
    return std::nullopt;
  }
  return launchProgram(*program, arguments);
}

// The check also turns away 0 and negative pids, which kill would take as process groups, and
// zombies, for which kill still reports success.
bool terminateProcess(pid_t pid) { return isProcessAlive(pid) && ::kill(pid, SIGKILL) == 0; }

}  // namespace process
}  // namespace platform
