/*
 * Converts between FILETIME, Unix time, calendar fields and local time, and supplies the
 * process-wide clock that callers reach through clock(). The conversions keep no state of their
 * own; those that depend on the machine's time zone ask localtime_r. The installed clock and the
 * list of retired ones share one mutex, held for the lookup or the swap but not while a caller
 * uses the returned clock. SystemClock reads the kernel's clocks, whereas ManualClock keeps its
 * own time under its own mutex.
 */
#include "platform/time/Clock.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <vector>

namespace platform {
inline namespace time {
namespace {

// Counts days since 1970-01-01. The year is taken to start in March, which puts the leap day at
// its end and lets one formula cover the month lengths. For 1601-01-01, y becomes 1600, era 4 and
// doy 306, giving 4 * 146097 + 306 - 719468 = -134774.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool isLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, because it indexes the table unchecked.
unsigned daysInMonth(unsigned y, unsigned m) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

std::time_t unixSecondsFromFileTime(FileTime ft) {
  if (ft >= kFileTimeUnixEpoch) {
    return static_cast<std::time_t>((ft - kFileTimeUnixEpoch) / kFileTimeTicksPerSecond);
  }
  // Rounds the magnitude up so that the result is a floor: one tick before 1970 gives -1, not 0.
  return -static_cast<std::time_t>((kFileTimeUnixEpoch - ft + kFileTimeTicksPerSecond - 1) /
                                   kFileTimeTicksPerSecond);
}

std::int64_t localOffsetSeconds(std::time_t at) {
  std::tm local{};
  ::localtime_r(&at, &local);
  // Seconds east of UTC, with daylight saving as it applies at that instant.
  return local.tm_gmtoff;
}

// Guards both installedClock() and retiredClocks(); hold it for every access to either.
std::mutex& clockLock() {
  static std::mutex lock;
  return lock;
}

// Clocks replaced by setClock stay alive: a reference that clock() handed to
// a running thread must not dangle.
std::vector<std::shared_ptr<Clock>>& retiredClocks() {
  static std::vector<std::shared_ptr<Clock>> retired;
  return retired;
}

std::shared_ptr<Clock>& installedClock() {
  static std::shared_ptr<Clock> current = std::make_shared<SystemClock>();
  return current;
}

}  // namespace

FileTime fileTimeFromUnixNanoseconds(std::int64_t ns) {
  // Floor division: an instant before 1970 belongs to the 100 ns unit it lies in.
  std::int64_t units = ns / 100 - (ns % 100 < 0 ? 1 : 0);
  // Even the lowest int64 (the year 1677) lies after 1601.
  return static_cast<FileTime>(static_cast<std::int64_t>(kFileTimeUnixEpoch) + units);
}

std::int64_t unixNanosecondsFromFileTime(FileTime ft) {
  // Saturates outside the +-292 years that 64-bit nanoseconds hold.
  constexpr std::int64_t kMaxUnits = std::numeric_limits<std::int64_t>::max() / 100;
  // FileTime is unsigned, so each branch subtracts the smaller value from the larger and applies
  // the sign afterwards.
  std::int64_t units =
      ft >= kFileTimeUnixEpoch
          ? static_cast<std::int64_t>(std::min<FileTime>(ft - kFileTimeUnixEpoch, kMaxUnits))
          : -static_cast<std::int64_t>(std::min<FileTime>(kFileTimeUnixEpoch - ft, kMaxUnits));
  return units * 100;
}

FileTime fileTimeFromTimePoint(std::chrono::system_clock::time_point tp) {
  return fileTimeFromUnixNanoseconds(
      std::chrono::duration_cast<std::chrono::nanoseconds>(tp.time_since_epoch()).count());
}

std::chrono::system_clock::time_point timePointFromFileTime(FileTime ft) {
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::nanoseconds(unixNanosecondsFromFileTime(ft))));
}

// Runs daysFromCivil backwards after dropping anything below a millisecond. For the Unix epoch,
// days is 134774, era 4, yoe 369 and doy 306; mp 10 then means January, and the year is 369 + 1600
// + 1 = 1970.
SystemTime fileTimeToSystemTime(FileTime ft) {
  std::uint64_t totalMs = ft / 10000;
  std::uint64_t days = totalMs / 86400000ULL;
  std::uint64_t msOfDay = totalMs % 86400000ULL;
  // Days since 1601-01-01 to civil date (via days since 1970).
  std::int64_t z = static_cast<std::int64_t>(days) - 134774 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  SystemTime st;
  // January and February belong to the March-based year before, hence the added 1.
  st.wYear = static_cast<std::uint16_t>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
  st.wMonth = static_cast<std::uint16_t>(m);
  st.wDay = static_cast<std::uint16_t>(d);
  st.wDayOfWeek = static_cast<std::uint16_t>((days + 1) % 7);  // 1601-01-01 was a Monday
  st.wHour = static_cast<std::uint16_t>(msOfDay / 3600000);
  st.wMinute = static_cast<std::uint16_t>(msOfDay / 60000 % 60);
  st.wSecond = static_cast<std::uint16_t>(msOfDay / 1000 % 60);
  st.wMilliseconds = static_cast<std::uint16_t>(msOfDay % 1000);
  return st;
}

bool systemTimeToFileTime(const SystemTime& st, FileTime& ft) {
  // The month test must come before daysInMonth, which relies on it. The year limit keeps the tick
  // count below 2^63, so signed arithmetic on the result still works. wDayOfWeek is not checked.
  if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
      st.wDay > daysInMonth(st.wYear, st.wMonth) || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 ||
      st.wMilliseconds > 999) {
    return false;
  }
  std::int64_t days = daysFromCivil(st.wYear, st.wMonth, st.wDay) + 134774;
  std::uint64_t ms = static_cast<std::uint64_t>(days) * 86400000ULL + st.wHour * 3600000ULL +
                     st.wMinute * 60000ULL + st.wSecond * 1000ULL + st.wMilliseconds;
  ft = ms * 10000ULL;
  return true;
}

FileTime fileTimeToLocalFileTime(FileTime utc) {
  std::time_t at = unixSecondsFromFileTime(utc);
  // The whole second serves only to look up the offset; the fraction in utc is kept.
  return static_cast<FileTime>(static_cast<std::int64_t>(utc) +
                               localOffsetSeconds(at) * static_cast<std::int64_t>(kFileTimeTicksPerSecond));
}

FileTime localFileTimeToFileTime(FileTime local) {
  std::time_t guess = unixSecondsFromFileTime(local);
  // The offset depends on the UTC instant being sought, so it is looked up twice. If New York
  // moves from -5 h to -4 h at 07:00 UTC, local 04:00 first finds -5 h, which points to 09:00 UTC;
  // there the offset is -4 h, and the result is 08:00 UTC.
  std::int64_t offset = localOffsetSeconds(guess - localOffsetSeconds(guess));
  return static_cast<FileTime>(static_cast<std::int64_t>(local) -
                               offset * static_cast<std::int64_t>(kFileTimeTicksPerSecond));
}

std::string formatTm(const std::tm& time, const char* format) {
  char buffer[256];
  // The formats come from the programs' own tables, never from outside.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const std::size_t n = std::strftime(buffer, sizeof buffer, format, &time);
#pragma GCC diagnostic pop
  // strftime returns 0 when the text does not fit, so n, not the buffer's content, decides the
  // length.
  return std::string(buffer, n);
}

std::string formatLocalTime(FileTime utc, const char* format) {
  std::time_t at = unixSecondsFromFileTime(utc);
  std::tm local{};
  ::localtime_r(&at, &local);
  return formatTm(local, format);
}

FileTime SystemClock::systemTimeAsFileTime() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return fileTimeFromUnixNanoseconds(static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
}

std::int64_t SystemClock::performanceCounter() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

std::int64_t SystemClock::performanceFrequency() { return 1000000000LL; }

// GetTickCount has 10-16 ms resolution: the coarse clock, the counter's own
// timeline as of the last kernel tick, serves it without reading the counter
// hardware (the logger asks on every sample).
std::uint32_t SystemClock::tickCount() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  // The narrowing cast makes the count wrap after 2^32 ms, about 49.7 days.
  return static_cast<std::uint32_t>((static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec) /
                                    1000000LL);
}

ManualClock::ManualClock(FileTime start) : system_(start) {}

FileTime ManualClock::systemTimeAsFileTime() {
  std::lock_guard<std::mutex> guard(lock_);
  return system_;
}

std::int64_t ManualClock::performanceCounter() {
  std::lock_guard<std::mutex> guard(lock_);
  // Counts of 100 ns match the 10 MHz frequency: advancing one second adds 10000000.
  return counterNs_ / 100;
}

std::int64_t ManualClock::performanceFrequency() { return 10000000LL; }

std::uint32_t ManualClock::tickCount() {
  std::lock_guard<std::mutex> guard(lock_);
  return static_cast<std::uint32_t>(counterNs_ / 1000000LL);
}

// Moves the counter and system time under one lock, so no reader sees a half-made step.
void ManualClock::advance(std::chrono::nanoseconds by) {
  std::lock_guard<std::mutex> guard(lock_);
  counterNs_ += by.count();
  system_ = static_cast<FileTime>(static_cast<std::int64_t>(system_) + by.count() / 100);
}

// Leaves the counter alone, as setting a real clock leaves monotonic time alone.
void ManualClock::setSystemTime(FileTime ft) {
  std::lock_guard<std::mutex> guard(lock_);
  system_ = ft;
}

Clock& clock() {
  std::lock_guard<std::mutex> guard(clockLock());
  return *installedClock();
}

void setClock(std::shared_ptr<Clock> clock) {
  std::lock_guard<std::mutex> guard(clockLock());
  // The old clock must be stored before the next line overwrites the pointer that owns it.
  retiredClocks().push_back(installedClock());
  installedClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace time
}  // namespace platform
