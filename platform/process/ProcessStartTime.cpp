#include "platform/process/ProcessStartTime.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
inline namespace process {

std::optional<std::uint64_t> processStartTime(pid_t pid) {
  if (pid <= 0) {
    return std::nullopt;
  }
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Field 2, the command name, may hold blanks and parentheses: count from
  // its closing parenthesis, which field 3 follows.
  std::size_t at = stat.rfind(')');
  if (at == std::string::npos) {
    return std::nullopt;
  }
  for (int field = 2; field < 22; ++field) {
    at = stat.find(' ', at + 1);
    if (at == std::string::npos) {
      return std::nullopt;
    }
  }
  std::uint64_t ticks = 0;
  const char* begin = stat.data() + at + 1;
  auto [end, ec] = std::from_chars(begin, stat.data() + stat.size(), ticks);
  if (ec != std::errc() || end == begin) {
    return std::nullopt;
  }
  return ticks;
}

}  // namespace process
}  // namespace platform
