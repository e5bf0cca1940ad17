#include "platform/notices/NoticeDirectory.h"

#include "platform/files/AtomicFile.h"
#include "platform/ipc/IpcNames.h"
#include "platform/process/ProcessList.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <stdexcept>

namespace platform {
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

// Process ids that have a window list in the runtime folder, ascending.
std::vector<pid_t> processesWithWindowLists() {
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
    if (name.starts_with("win.")) {
      if (std::optional<std::uint32_t> pid = parseNumber(std::string_view(name).substr(4))) {
        pids.push_back(static_cast<pid_t>(*pid));
      }
    }
  }
  std::sort(pids.begin(), pids.end());
  return pids;
}

}  // namespace

std::filesystem::path windowListPath(pid_t pid) {
  return runtimeFile("win." + std::to_string(pid));
}

bool writeWindowList(pid_t pid, const std::vector<WindowEntry>& windows) try {
  std::string text;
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

std::vector<WindowEntry> readWindowList(pid_t pid) try {
  std::vector<WindowEntry> windows;
  std::filesystem::path path = windowListPath(pid);
  std::error_code ec;
  if (std::filesystem::file_size(path, ec) > kMaxWindowListSize || ec) {
    return windows;
  }
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (std::optional<WindowEntry> window = parseLine(line)) {
      windows.push_back(std::move(*window));
    }
  }
  return windows;
} catch (const std::exception&) {
  return {};
}

bool listensForNotices(pid_t pid) try {
  struct stat info {};
  return isProcessAlive(pid) && ::lstat(messageSocketPath(pid).c_str(), &info) == 0 &&
         S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
} catch (const std::exception&) {
  return false;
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
  for (pid_t pid : processesWithWindowLists()) {
    if (!listensForNotices(pid)) {
      continue;  // a list left behind by an ended process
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

}  // namespace platform
