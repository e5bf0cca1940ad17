/*
 * Builds the names of temporaries and cleans up those whose writer has died. temporaryNameFor puts
 * the process id and a random number into the name, and removeStaleTemporaries has writerOf parse
 * that same pattern back, so the two must change together, as must the suffixes callers pass and
 * kSuffixes.
 */
#include "platform/files/TemporaryFiles.h"

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace platform {
inline namespace files {
namespace {

constexpr std::string_view kSuffixes[] = {".tmp", ".new"};
constexpr std::uint64_t kRandomRange = 1000000000ULL;

bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id of a temporary's name ("." ... ".<pid>-<n>" suffix), if it is one.
std::optional<pid_t> writerOf(std::string_view name) {
  if (!name.starts_with('.')) return std::nullopt;
  std::string_view stem;
  for (std::string_view suffix : kSuffixes) {
    if (name.ends_with(suffix)) stem = name.substr(0, name.size() - suffix.size());
  }
  // The last dot separates the tag, since the target's name may hold dots too:
  // ".x.cal.4321-77.new" gives the stem ".x.cal.4321-77" and the tag "4321-77". A dot at position
  // 0 is only the hidden-file dot.
  const std::size_t dot = stem.rfind('.');
  if (stem.empty() || dot == 0 || dot == std::string_view::npos) return std::nullopt;
  const std::string_view tag = stem.substr(dot + 1);
  const std::size_t dash = tag.find('-');
  // At most nine digits before the dash keep the number within the range of long and pid_t, so
  // stol below cannot throw.
  if (dash == std::string_view::npos || !allDigits(tag.substr(0, dash)) || !allDigits(tag.substr(dash + 1)) ||
      dash > 9) {
    return std::nullopt;
  }
  const long pid = std::stol(std::string(tag.substr(0, dash)));
  // To kill(), 0 means the caller's own process group, not a process.
  if (pid <= 0) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// Only a process that does not exist is gone; one of another user (EPERM) runs.
bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::filesystem::path temporaryNameFor(const std::filesystem::path& target, std::string_view suffix) {
  // One generator per thread needs no lock. The name is not checked for being free; a caller that
  // needs this must create the file with O_EXCL.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
  return dir / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                std::to_string(random() % kRandomRange) + std::string(suffix));
}

void removeStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path dir = folder.empty() ? "." : folder;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::optional<pid_t> writer = writerOf(it->path().filename().native());
    if (!writer || !processGone(*writer)) continue;
    struct stat info {};
    // lstat looks at the entry itself, so a symbolic link or folder with a matching name stays.
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(it->path().c_str());
  }
}

}  // namespace files
}  // namespace platform
