#pragma once
// A pid alone does not name a process for good: once the process ends, the
// kernel hands its pid to a later one. The pid with the process's start time
// (clock ticks after boot, field 22 of /proc/<pid>/stat) does.

#include <sys/types.h>
#include <cstdint>
#include <optional>

namespace platform {
inline namespace process {

// The start time of the running process `pid`; nullopt when it does not run
// (or its stat cannot be read).
std::optional<std::uint64_t> processStartTime(pid_t pid);

}  // namespace process
}  // namespace platform
