/*
 * Renames a damaged file to a time-stamped name in its own folder, relying on moveWithoutReplacing
 * to refuse a name that is taken. The result is the new path, or an empty path with the last errno
 * in `error`.
 */
#include "platform/files/SetAside.h"

#include <cerrno>
#include <ctime>
#include <string>

#include "platform/files/CreateFileExclusively.h"

namespace platform {
inline namespace files {

std::filesystem::path setFileAside(const std::filesystem::path& file, int& error) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string stem = file.stem().string() + ".damaged-" + stamp;
  error = 0;
  // The first try has no number, later ones append "-2" to "-99", so two files set aside within
  // one second both survive. If all 99 names are taken, `error` stays EEXIST.
  for (int attempt = 1; attempt < 100; ++attempt) {
    std::string name = stem;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    std::filesystem::path aside = file.parent_path() / (name + file.extension().string());
    error = moveWithoutReplacing(file, aside);
    if (error == 0) return aside;
    if (error != EEXIST) break;
  }
  return {};
}

}  // namespace files
}  // namespace platform
