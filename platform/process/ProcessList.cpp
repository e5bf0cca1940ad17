/*
 * Answers questions about processes by reading /proc afresh each time. listProcesses scans the
 * numeric folders, drops what no longer runs and sorts the rest; listOwnProcesses narrows that by
 * user and ownProcessesNamed by name prefix. A process may end between two reads, so an unreadable
 * state counts as not running and an unreadable executable link as an empty name.
 */
#include "platform/process/ProcessList.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

namespace platform {
inline namespace process {
namespace {

std::string procPath(pid_t pid, const char* leaf) { return "/proc/" + std::to_string(pid) + "/" + leaf; }

// The state letter of /proc/PID/stat; the command name before it may hold
// blanks and parentheses, so the letter follows the last ')'.
char processState(pid_t pid) {
  std::ifstream in(procPath(pid, "stat"));
  std::string line;
  if (!std::getline(in, line)) {
    return '\0';
  }
  // For "12 (a) b) S 1" the last ')' is the one after "b"; two places on, past the blank, stands
  // 'S'.
  std::size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) {
    return '\0';
  }
  return line[close + 2];
}

// '\0' is processState's answer for an unreadable file, Z is a zombie, X and x are dead. A stopped
// process counts as running.
bool isRunningState(char state) { return state != '\0' && state != 'Z' && state != 'X' && state != 'x'; }

// The whole text must be a positive number that fits pid_t: "123" passes, while "self", "12a" and
// "0" do not.
std::optional<pid_t> parsePid(const char* text) {
  pid_t pid = 0;
  const char* end = text + std::char_traits<char>::length(text);
  auto [ptr, ec] = std::from_chars(text, end, pid);
  if (ec != std::errc() || ptr != end || pid <= 0) {
    return std::nullopt;
  }
  return pid;
}

// /proc answers for a thread's id as for a process's; only a thread-group
// leader (Tgid equal to the id) is a process.
bool isProcessId(pid_t pid) {
  // For thread 4321 of process 4300 the file says Tgid 4300, so the answer is false.
  std::ifstream in(procPath(pid, "status"));
  const std::string key = "Tgid:";
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(key)) {
      std::size_t digits = line.find_first_not_of(" \t", key.size());
      std::optional<pid_t> tgid =
          digits == std::string::npos ? std::nullopt : parsePid(line.c_str() + digits);
      // An empty optional equals no pid, so an unparsable line gives false.
      return tgid == pid;
    }
  }
  return false;
}

bool startsWith(std::string_view name, std::string_view prefix, bool caseSensitive) {
  // Keeps std::equal from reading past the end of `name`. An empty prefix matches every name.
  if (name.size() < prefix.size()) {
    return false;
  }
  return std::equal(prefix.begin(), prefix.end(), name.begin(), [caseSensitive](char a, char b) {
    if (caseSensitive) {
      return a == b;
    }
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::string processExecutableName(pid_t pid) {
  char target[4096];
  // readlink adds no terminator, so the string is built from the returned length.
  ssize_t length = ::readlink(procPath(pid, "exe").c_str(), target, sizeof target - 1);
  if (length <= 0) {
    return {};
  }
  std::string path(target, static_cast<std::size_t>(length));
  // A replaced or deleted executable reads as "<path> (deleted)".
  constexpr std::string_view deleted = " (deleted)";
  // The suffix goes before the folder is cut off: "/opt/Heftor (deleted)" gives "Heftor".
  if (path.size() > deleted.size() && path.ends_with(deleted)) {
    path.resize(path.size() - deleted.size());
  }
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The sign test comes first, so no /proc path is built from a zero or negative pid.
bool isProcessAlive(pid_t pid) { return pid > 0 && isRunningState(processState(pid)) && isProcessId(pid); }

std::optional<std::vector<ProcessEntry>> listProcesses() {
  DIR* dir = ::opendir("/proc");
  if (dir == nullptr) {
    return std::nullopt;
  }
  std::vector<ProcessEntry> list;
  while (const dirent* entry = ::readdir(dir)) {
    // /proc also holds entries such as "self" and "meminfo", which are no pids.
    std::optional<pid_t> pid = parsePid(entry->d_name);
    if (!pid) {
      continue;
    }
    struct stat info {};
    // The owner of the /proc/PID folder supplies the entry's uid.
    if (::stat(("/proc/" + std::string(entry->d_name)).c_str(), &info) != 0 ||
        !isRunningState(processState(*pid))) {
      continue;  // ended while we looked, or a zombie
    }
    list.push_back({*pid, info.st_uid, processExecutableName(*pid)});
  }
  ::closedir(dir);
  // readdir promises no order, so the ascending one is made here.
  std::sort(list.begin(), list.end(),
            [](const ProcessEntry& a, const ProcessEntry& b) { return a.pid < b.pid; });
  return list;
}

std::optional<std::vector<ProcessEntry>> listOwnProcesses() {
  std::optional<std::vector<ProcessEntry>> all = listProcesses();
  // A failed scan stays nullopt and is not turned into an empty list.
  if (all) {
    const uid_t self = ::getuid();
    std::erase_if(*all, [self](const ProcessEntry& entry) { return entry.uid != self; });
  }
  return all;
}

std::vector<ProcessEntry> ownProcessesNamed(std::string_view prefix, bool caseSensitive) {
  std::vector<ProcessEntry> found;
  // Here a failed scan and no match look alike: both give an empty list.
  std::optional<std::vector<ProcessEntry>> own = listOwnProcesses();
  if (!own) {
    return found;
  }
  for (ProcessEntry& entry : *own) {
    // Without the first test, processes with an unknown name would match an empty prefix.
    if (!entry.name.empty() && startsWith(entry.name, prefix, caseSensitive)) {
      found.push_back(std::move(entry));
    }
  }
  return found;
}

}  // namespace process
}  // namespace platform
