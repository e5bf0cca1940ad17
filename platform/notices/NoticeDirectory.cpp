#include "platform/notices/NoticeDirectory.h"

#include "platform/files/AtomicFile.h"
#include "platform/ipc/IpcNames.h"
#include "platform/ipc/SocketAddress.h"
#include "platform/process/ProcessList.h"
#include "platform/process/ProcessStartTime.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <stdexcept>

namespace platform {
inline namespace notices {
namespace {

constexpr std::uintmax_t kMaxWindowListSize = 64 * 1024;

std::optional<std::uint32_t> parseNumber(std::string_view text) {
  std::uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<WindowEntry> parseLine(std::string_view line) {
  std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) {
    return std::nullopt;
  }
  std::optional<std::uint32_t> id = parseNumber(line.substr(0, blank));
  if (!id || *id == kAllTopLevelWindows) {
    return std::nullopt;
  }
  std::string_view title = line.substr(blank + 1);
  return WindowEntry{*id, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()))};
}

constexpr std::string_view kOwnerLine = "#start ";

// A window list as stored: the start time of the process that wrote it (none
// in a list written without one) and its windows.
struct StoredWindowList {
  std::optional<std::uint64_t> ownerStart;
  std::vector<WindowEntry> windows;
  ino_t inode = 0;
};

std::optional<StoredWindowList> readStoredList(pid_t pid) try {
  std::filesystem::path path = windowListPath(pid);
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > kMaxWindowListSize || ec) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  struct stat info {};
  if (!in || ::stat(path.c_str(), &info) != 0) {
    return std::nullopt;
  }
  StoredWindowList list;
  list.inode = info.st_ino;
  std::string line;
  while (std::getline(in, line)) {
    std::uint64_t start = 0;
    if (line.starts_with(kOwnerLine)) {
      std::string_view digits = std::string_view(line).substr(kOwnerLine.size());
      auto [end, ec2] = std::from_chars(digits.data(), digits.data() + digits.size(), start);
      if (ec2 == std::errc() && end == digits.data() + digits.size()) list.ownerStart = start;
    } else if (std::optional<WindowEntry> window = parseLine(line)) {
      list.windows.push_back(std::move(*window));
    }
  }
  return list;
} catch (const std::exception&) {
  return std::nullopt;
}

// Whether some process has the socket at `path` bound: a datagram connect to
// a socket file nobody binds any more is refused.
bool socketIsBound(const std::filesystem::path& path) {
  sockaddr_un address{};
  if (!socketAddress(path, address)) {
    return false;
  }
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return true;  // cannot tell: never take it for stale
  }
  bool refused = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                 (errno == ECONNREFUSED || errno == ENOENT);
  ::close(fd);
  return !refused;
}

bool isOwnSocket(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

// Removes `path` unless another file has replaced it meanwhile.
void removeIfStill(const std::filesystem::path& path, ino_t inode) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && info.st_ino == inode) {
    ::unlink(path.c_str());
  }
}

// What a pid's entry (its socket and window list) is worth.
struct EntryState {
  bool live = false;         // its socket is bound and its list (if any) is the running process's
  bool socketStale = false;  // a socket file nobody binds
  std::optional<ino_t> staleList;
};

EntryState judgeEntry(pid_t pid) {
  EntryState state;
  std::filesystem::path socket = messageSocketPath(pid);
  std::optional<std::uint64_t> start = processStartTime(pid);
  bool socketLive = start && isOwnSocket(socket) && socketIsBound(socket);
  state.socketStale = !socketLive && isOwnSocket(socket) && !socketIsBound(socket);
  std::optional<StoredWindowList> list = readStoredList(pid);
  // A list of an earlier process with this pid (or of one that ended) is stale.
  bool listLive = list && start && (!list->ownerStart || list->ownerStart == start);
  if (list && !listLive) state.staleList = list->inode;
  state.live = socketLive;
  return state;
}

// Judges the entry of `pid` and removes what of it is stale; true when live.
bool keepIfLive(pid_t pid) try {
  EntryState state = judgeEntry(pid);
  if (state.staleList) removeIfStill(windowListPath(pid), *state.staleList);
  if (state.socketStale) {
    struct stat info {};
    std::filesystem::path socket = messageSocketPath(pid);
    if (::lstat(socket.c_str(), &info) == 0) removeIfStill(socket, info.st_ino);
  }
  return state.live;
} catch (const std::exception&) {
  return false;
}

// Process ids that have a file named prefix<pid> in the runtime folder, ascending.
std::vector<pid_t> processesWithFiles(std::string_view prefix) {
  std::vector<pid_t> pids;
  std::filesystem::path folder;
  try {
    folder = runtimeDir();
  } catch (const std::exception&) {
    return pids;
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) {
      if (std::optional<std::uint32_t> pid = parseNumber(std::string_view(name).substr(prefix.size()))) {
        pids.push_back(static_cast<pid_t>(*pid));
      }
    }
  }
  std::sort(pids.begin(), pids.end());
  return pids;
}

}  // namespace

std::filesystem::path windowListPath(pid_t pid) { return runtimeFile("win." + std::to_string(pid)); }

bool writeWindowList(pid_t pid, const std::vector<WindowEntry>& windows) try {
  std::string text;
  if (std::optional<std::uint64_t> start = processStartTime(pid)) {
    text += std::string(kOwnerLine) + std::to_string(*start) + "\n";
  }
  for (const WindowEntry& window : windows) {
    QString title = window.title;
    title.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text += std::to_string(window.id) + " " + title.toStdString() + "\n";
  }
  std::filesystem::path path = windowListPath(pid);
  return writeFileAtomically(path, text, kPrivateFileMode);
} catch (const std::exception&) {
  return false;
}

std::vector<WindowEntry> readWindowList(pid_t pid) {
  std::optional<StoredWindowList> list = readStoredList(pid);
  if (!list || (list->ownerStart && list->ownerStart != processStartTime(pid))) {
    return {};  // none, or left by an earlier process with this pid
  }
  return std::move(list->windows);
}

bool listensForNotices(pid_t pid) { return keepIfLive(pid) && isProcessAlive(pid); }

void removeStaleNoticeEntries() {
  std::vector<pid_t> pids = processesWithFiles("msg.");
  std::vector<pid_t> listed = processesWithFiles("win.");
  pids.insert(pids.end(), listed.begin(), listed.end());
  std::sort(pids.begin(), pids.end());
  pids.erase(std::unique(pids.begin(), pids.end()), pids.end());
  for (pid_t pid : pids) {
    keepIfLive(pid);
  }
}

std::vector<pid_t> noticeProcessesNamed(std::string_view prefix, bool caseSensitive) {
  std::vector<pid_t> pids;
  for (const ProcessEntry& process : ownProcessesNamed(prefix, caseSensitive)) {
    if (listensForNotices(process.pid)) {
      pids.push_back(process.pid);
    }
  }
  return pids;
}

std::optional<WindowAddress> findWindowByTitle(const QString& title) {
  for (pid_t pid : processesWithFiles("win.")) {
    if (!listensForNotices(pid)) {
      continue;  // left behind by an ended process (now removed)
    }
    for (const WindowEntry& window : readWindowList(pid)) {
      if (window.title.compare(title, Qt::CaseInsensitive) == 0) {
        return WindowAddress{pid, window.id};
      }
    }
  }
  return std::nullopt;
}

std::optional<QString> windowTitle(WindowAddress address) {
  for (const WindowEntry& window : readWindowList(address.pid)) {
    if (window.id == address.window) {
      return window.title;
    }
  }
  return std::nullopt;
}

}  // namespace notices
}  // namespace platform
