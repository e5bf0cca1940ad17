/*
 * Turns a FILETIME into local text in one pass: the value is range-checked, cut to whole seconds
 * since 1970, converted by localtime_r and formatted, and each check that fails returns the same
 * fixed text instead of throwing.
 */
#include "KRReport/comments/JobDateText.h"

#include <ctime>

#include "platform/text/CLocaleText.h"
#include "platform/time/Clock.h"

namespace krreport {

namespace {

// Month names are English whatever the desktop's language, as in the files.
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
constexpr std::u16string_view kInvalid = u"Invalid DateTime";
constexpr FileTime64 kLargestFileTime = 0x7FFFFFFFFFFFFFFFULL;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

}  // namespace

std::u16string JobDateText(FileTime64 time) {
  // A larger value would turn negative in the signed cast below.
  if (time > kLargestFileTime) return std::u16string(kInvalid);
  const std::int64_t ticks = static_cast<std::int64_t>(time);
  const std::int64_t unixEpochSeconds =
      static_cast<std::int64_t>(platform::kFileTimeUnixEpoch) / kTicksPerSecond;
  // Fractions of a second are dropped here, and dates before 1970 come out negative.
  const std::time_t seconds = static_cast<std::time_t>(ticks / kTicksPerSecond - unixEpochSeconds);
  std::tm local{};
  if (::localtime_r(&seconds, &local) == nullptr) return std::u16string(kInvalid);
  // The local time must still be a FILETIME (not before 1601) and a year of four digits.
  const int year = local.tm_year + 1900;
  if (year < 100 || year > 9999) return std::u16string(kInvalid);
  // West of Greenwich the offset is negative: time 0 at five hours behind gives -180,000,000,000
  // ticks and is refused.
  if (ticks + static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond < 0)
    return std::u16string(kInvalid);
  // Hours 0 and 12 both show as 12; 19 shows as 7.
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  const std::string text =
      platform::formatC("%s %02d, %d    %02d:%02d:%02d %s", kMonths[local.tm_mon], local.tm_mday, year,
                        hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
  return std::u16string(text.begin(), text.end());
}

}  // namespace krreport
