#pragma once
// Time as the suite uses it. FILETIME is the u64 count of 100 ns units since
// 1601-01-01 UTC. System time, local time, the performance counter and the
// tick count go through one injectable clock, so stamping and averaging can be
// tested without sleeping (ManualClock).

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

namespace platform {
inline namespace time {

using FileTime = std::uint64_t;

// 100 ns units between 1601-01-01 and 1970-01-01.
constexpr FileTime kFileTimeUnixEpoch = 116444736000000000ULL;
constexpr FileTime kFileTimeTicksPerSecond = 10000000ULL;

// The Windows SYSTEMTIME record (all fields u16 in files).
struct SystemTime {
  std::uint16_t wYear = 1601;
  std::uint16_t wMonth = 1;
  std::uint16_t wDayOfWeek = 1;  // 0 Sunday
  std::uint16_t wDay = 1;
  std::uint16_t wHour = 0;
  std::uint16_t wMinute = 0;
  std::uint16_t wSecond = 0;
  std::uint16_t wMilliseconds = 0;
};

FileTime fileTimeFromUnixNanoseconds(std::int64_t ns);
std::int64_t unixNanosecondsFromFileTime(FileTime ft);
FileTime fileTimeFromTimePoint(std::chrono::system_clock::time_point tp);
std::chrono::system_clock::time_point timePointFromFileTime(FileTime ft);

// UTC calendar conversions (FileTimeToSystemTime / SystemTimeToFileTime).
SystemTime fileTimeToSystemTime(FileTime ft);
// False for an invalid date (the FILETIME is left untouched).
bool systemTimeToFileTime(const SystemTime& st, FileTime& ft);
// Local-time shifts by the machine's time zone (FileTimeToLocalFileTime and back).
FileTime fileTimeToLocalFileTime(FileTime utc);
FileTime localFileTimeToFileTime(FileTime local);

// strftime of a FILETIME in local time, e.g. "%Y/%m/%d %H:%M:%S".
std::string formatLocalTime(FileTime utc, const char* format);
// strftime of a broken-down time into a string ("" when it does not fit 255 bytes).
std::string formatTm(const std::tm& time, const char* format);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual FileTime systemTimeAsFileTime() = 0;      // GetSystemTimeAsFileTime
  virtual std::int64_t performanceCounter() = 0;    // QueryPerformanceCounter
  virtual std::int64_t performanceFrequency() = 0;  // QueryPerformanceFrequency
  virtual std::uint32_t tickCount() = 0;            // GetTickCount (ms, wraps)
};

// The real clock: CLOCK_REALTIME and CLOCK_MONOTONIC (counter in ns, frequency
// 1e9); the tick count is the counter's milliseconds as of the last kernel
// tick (CLOCK_MONOTONIC_COARSE), never ahead of the counter and at most a tick
// behind it.
class SystemClock : public Clock {
 public:
  FileTime systemTimeAsFileTime() override;
  std::int64_t performanceCounter() override;
  std::int64_t performanceFrequency() override;
  std::uint32_t tickCount() override;
};

// A clock that moves only when told to (tests). Counter frequency 10 MHz.
class ManualClock : public Clock {
 public:
  explicit ManualClock(FileTime start = kFileTimeUnixEpoch + 1700000000ULL * kFileTimeTicksPerSecond);
  FileTime systemTimeAsFileTime() override;
  std::int64_t performanceCounter() override;
  std::int64_t performanceFrequency() override;
  std::uint32_t tickCount() override;
  void advance(std::chrono::nanoseconds by);
  void setSystemTime(FileTime ft);

 private:
  std::mutex lock_;
  FileTime system_;
  std::int64_t counterNs_ = 0;
};

// The installed clock. A clock once handed out stays alive after setClock
// replaces it, so a thread still holding the reference never dangles.
Clock& clock();
void setClock(std::shared_ptr<Clock> clock);  // nullptr restores the system clock

}  // namespace time
}  // namespace platform
