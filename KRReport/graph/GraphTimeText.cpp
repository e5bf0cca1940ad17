/*
 * Turns 100-ns tick values into display text. An instant passes through Unix time and the local
 * time zone, while an elapsed count is merely divided into its unit.
 */
#include "KRReport/graph/GraphTimeText.h"

#include <ctime>

#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"

namespace krreport {

std::string FormatLocalTime(FileTime64 time, const char* format) {
  // FILETIME counts from 1601 and time_t from 1970; this is the gap in ticks, so an input of this
  // value gives second 0.
  constexpr std::int64_t kUnixEpochTicks = 116444736000000000LL;
  constexpr std::int64_t kTicksPerSecond = 10'000'000;
  const auto seconds =
      static_cast<std::time_t>((static_cast<std::int64_t>(time) - kUnixEpochTicks) / kTicksPerSecond);
  std::tm local{};
  localtime_r(&seconds, &local);
  return platform::formatTm(local, format);
}

// For example, 900,000,000 ticks are 90 seconds, shown as "1.50 min." in unit 1 and "0.025 hours"
// in unit 2.
std::string FormatElapsed(std::int64_t ticks, int timeUnit) {
  const double seconds = static_cast<double>(ticks) / 10'000'000.0;
  switch (timeUnit) {
    case 0:
      return platform::formatC("%.0f sec.", seconds);
    case 2:
      return platform::formatC("%.3f hours", seconds / 3600.0);
    case 3:
      return platform::formatC("%.4f days", seconds / 86400.0);
    default:
      return platform::formatC("%.2f min.", seconds / 60.0);
  }
}

}  // namespace krreport
