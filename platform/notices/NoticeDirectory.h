#pragma once
// Who can be reached by notices. A process that listens for notices has its
// socket <runtime>/msg.<pid>; its receiver lists its top-level windows in
// <runtime>/win.<pid> (UTF-8 text: "#start <ticks>", the process's start
// time, then one line per window: the window id, one blank, the title),
// rewritten whenever a window comes, goes or is retitled. Only live processes
// of our own user and runtime folder count, so programs of another IPC
// namespace (a parallel test run) are never addressed. A crashed process
// leaves its files behind and its pid is used again later: a socket that
// nobody binds and a list whose start time is not that of the running
// process are stale, never used, and removed where they are found.

#include "platform/notices/NoticeMessage.h"

#include <QString>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
inline namespace notices {

struct WindowEntry {
  std::uint32_t id = 0;
  QString title;
};

std::filesystem::path windowListPath(pid_t pid);
bool writeWindowList(pid_t pid, const std::vector<WindowEntry>& windows);
// The windows a process lists, in the order its receiver gave them; empty
// when the process lists none, its list is unreadable or stale.
std::vector<WindowEntry> readWindowList(pid_t pid);

// True when the process runs and has its notice socket bound in our runtime
// folder. Removes the pid's stale files.
bool listensForNotices(pid_t pid);

// Removes every stale socket and window list of the runtime folder (a new
// notice socket does so when it opens).
void removeStaleNoticeEntries();

// Live processes of our user that listen for notices and whose executable
// name begins with `prefix`, in pid order.
std::vector<pid_t> noticeProcessesNamed(std::string_view prefix, bool caseSensitive);

// The first window titled `title` (compared without regard to case, as a
// window search by title does): processes in pid order, windows in the order
// their process lists them.
std::optional<WindowAddress> findWindowByTitle(const QString& title);

// The title of a window; nullopt when the window is not listed.
std::optional<QString> windowTitle(WindowAddress window);

}  // namespace notices
}  // namespace platform
