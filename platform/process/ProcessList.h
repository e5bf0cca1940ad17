#pragma once
// The running processes, read from /proc. A process's name is the file name of
// its executable (/proc/PID/exe), not its command name, which the kernel cuts
// at 15 characters. Zombies are not listed: they no longer run.

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
inline namespace process {

struct ProcessEntry {
  pid_t pid = 0;
  uid_t uid = 0;
  // Executable file name without its folder; empty when the executable cannot
  // be read (kernel threads, processes of other users).
  std::string name;
};

// Every process in ascending pid order; nullopt when /proc cannot be read.
std::optional<std::vector<ProcessEntry>> listProcesses();
// The same, the calling user's processes only.
std::optional<std::vector<ProcessEntry>> listOwnProcesses();

// True while the process exists and is not a zombie (a thread id is no process).
bool isProcessAlive(pid_t pid);

// The executable file name of a process, empty when unknown.
std::string processExecutableName(pid_t pid);

// The processes of the calling user whose executable name begins with `prefix`.
std::vector<ProcessEntry> ownProcessesNamed(std::string_view prefix, bool caseSensitive);

}  // namespace process
}  // namespace platform
