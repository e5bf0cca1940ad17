/*
 * Checks the conversions between FileTime, calendar fields, Unix nanoseconds and local time, then
 * the manual, system and installed clocks. A FileTime is an unsigned count of 100-nanosecond units
 * from the start of 1601, so subtracting a later stamp from an earlier one wraps. The time zone
 * and the installed clock are process-wide state, which matters when tests are added or reordered.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/tests/ScopedEnv.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

// Values are narrowed without a range check, so the tests can build impossible dates. The weekday
// stays 0 unless given and has to be passed wherever expectSame will compare it.
SystemTime makeTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0, int dow = 0) {
  SystemTime st;
  st.wYear = static_cast<std::uint16_t>(y);
  st.wMonth = static_cast<std::uint16_t>(mo);
  st.wDay = static_cast<std::uint16_t>(d);
  st.wHour = static_cast<std::uint16_t>(h);
  st.wMinute = static_cast<std::uint16_t>(mi);
  st.wSecond = static_cast<std::uint16_t>(s);
  st.wMilliseconds = static_cast<std::uint16_t>(ms);
  st.wDayOfWeek = static_cast<std::uint16_t>(dow);
  return st;
}

// Compares field by field so that a failure names the field that differs, and the remaining fields
// are still checked.
void expectSame(const SystemTime& a, const SystemTime& b) {
  EXPECT_EQ(a.wYear, b.wYear);
  EXPECT_EQ(a.wMonth, b.wMonth);
  EXPECT_EQ(a.wDay, b.wDay);
  EXPECT_EQ(a.wDayOfWeek, b.wDayOfWeek);
  EXPECT_EQ(a.wHour, b.wHour);
  EXPECT_EQ(a.wMinute, b.wMinute);
  EXPECT_EQ(a.wSecond, b.wSecond);
  EXPECT_EQ(a.wMilliseconds, b.wMilliseconds);
}

TEST(FileTimeCalendar, ConvertsBothWays) {
  struct Case {
    FileTime ft;
    SystemTime st;
  };
  // The second count is 31,535,999 seconds times 10,000,000 units: 365 days less one second, as
  // 1601 is no leap year.
  const Case cases[] = {
      {0, makeTime(1601, 1, 1, 0, 0, 0, 0, 1)},
      {315359990000000ULL, makeTime(1601, 12, 31, 23, 59, 59, 0, 1)},
      {94405824000010000ULL, makeTime(1900, 3, 1, 0, 0, 0, 1, 4)},  // 1900 has no 29 February
      {kFileTimeUnixEpoch, makeTime(1970, 1, 1, 0, 0, 0, 0, 4)},
      {125963012967890000ULL, makeTime(2000, 2, 29, 12, 34, 56, 789, 2)},
      {133801631999990000ULL, makeTime(2024, 12, 31, 23, 59, 59, 999, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ft);
    expectSame(fileTimeToSystemTime(c.ft), c.st);
    // Starts at 1, which no case expects, so a conversion that returned true without storing a
    // result would show.
    FileTime back = 1;
    ASSERT_TRUE(systemTimeToFileTime(c.st, back));
    EXPECT_EQ(back, c.ft);
  }
  // Units below a millisecond are dropped.
  expectSame(fileTimeToSystemTime(kFileTimeUnixEpoch + 9999), makeTime(1970, 1, 1, 0, 0, 0, 0, 4));
}

TEST(FileTimeCalendar, InvalidDatesAreRejectedAndLeaveTheResultAlone) {
  // Each date breaks one rule: a day its month lacks, a month, day or time field out of range, or
  // a year outside 1601 to 30827. 1900 has no leap day because a century year needs to be
  // divisible by 400.
  const SystemTime invalid[] = {
      makeTime(1900, 2, 29),       makeTime(2023, 2, 29),          makeTime(2001, 4, 31),
      makeTime(2001, 13, 1),       makeTime(2001, 0, 1),           makeTime(2001, 1, 0),
      makeTime(1600, 12, 31),      makeTime(30828, 1, 1),          makeTime(2001, 1, 1, 24),
      makeTime(2001, 1, 1, 0, 60), makeTime(2001, 1, 1, 0, 0, 60), makeTime(2001, 1, 1, 0, 0, 0, 1000),
  };
  for (const SystemTime& st : invalid) {
    SCOPED_TRACE(std::to_string(st.wYear) + "-" + std::to_string(st.wMonth) + "-" + std::to_string(st.wDay));
    FileTime ft = 42;
    EXPECT_FALSE(systemTimeToFileTime(st, ft));
    EXPECT_EQ(ft, 42u);
  }
  FileTime ft = 0;
  // That day was a Thursday while the weekday passed is 0, so a weekday that does not match the
  // date is no reason for rejection.
  EXPECT_TRUE(systemTimeToFileTime(makeTime(2024, 2, 29), ft));
  EXPECT_TRUE(systemTimeToFileTime(makeTime(30827, 12, 31, 23, 59, 59, 999), ft));
}

TEST(FileTimeUnix, ConvertsAroundAndFarFromTheEpoch) {
  // Conversion rounds down, not towards zero. 250 ns is 2.5 units and gives 2, but -101 ns is
  // -1.01 units and gives -2, where plain integer division would give -1. INT64_MIN follows the
  // same rule: its quotient ends in 758.08 and becomes 759 units before the epoch.
  EXPECT_EQ(fileTimeFromUnixNanoseconds(0), kFileTimeUnixEpoch);
  EXPECT_EQ(fileTimeFromUnixNanoseconds(250), kFileTimeUnixEpoch + 2);
  EXPECT_EQ(fileTimeFromUnixNanoseconds(-1), kFileTimeUnixEpoch - 1);  // the unit it lies in
  EXPECT_EQ(fileTimeFromUnixNanoseconds(-101), kFileTimeUnixEpoch - 2);
  EXPECT_EQ(fileTimeFromUnixNanoseconds(INT64_MIN), kFileTimeUnixEpoch - 92233720368547759ULL);
  EXPECT_EQ(unixNanosecondsFromFileTime(kFileTimeUnixEpoch + 3), 300);
  EXPECT_EQ(unixNanosecondsFromFileTime(kFileTimeUnixEpoch - 5), -500);
  // Stamps beyond the +-292 years of 64-bit nanoseconds saturate instead of overflowing.
  EXPECT_GT(unixNanosecondsFromFileTime(UINT64_MAX), 0);
  // Count 0 lies about 369 years before 1970, out of range for 64-bit nanoseconds. Checking the
  // sign is enough to catch a result that wrapped around.
  EXPECT_LT(unixNanosecondsFromFileTime(0), 0);
}

// Time-zone changes take effect at tzset().
class ScopedTimeZone {
 public:
  // The member is initialised before the constructor body runs, so tzset() already sees the new TZ
  // value.
  explicit ScopedTimeZone(const char* tz) : env_("TZ", tz) { ::tzset(); }
  ~ScopedTimeZone() { ::tzset(); }

 private:
  test::ScopedEnv env_;
};

TEST(FileTimeLocal, ShiftsByTheZoneOffsetOfThatDate) {
  // In this POSIX notation the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs
  // from the last Sunday in March to the last Sunday in October, so the January and July dates
  // below get different offsets.
  ScopedTimeZone cet("CET-1CEST,M3.5.0,M10.5.0/3");
  constexpr FileTime kHour = 3600ULL * kFileTimeTicksPerSecond;
  FileTime winter = 0;
  FileTime summer = 0;
  ASSERT_TRUE(systemTimeToFileTime(makeTime(2024, 1, 15, 12), winter));
  ASSERT_TRUE(systemTimeToFileTime(makeTime(2024, 7, 15, 12), summer));
  EXPECT_EQ(fileTimeToLocalFileTime(winter), winter + kHour);
  EXPECT_EQ(fileTimeToLocalFileTime(summer), summer + 2 * kHour);
  EXPECT_EQ(localFileTimeToFileTime(winter + kHour), winter);
  EXPECT_EQ(localFileTimeToFileTime(summer + 2 * kHour), summer);
  EXPECT_EQ(formatLocalTime(summer, "%Y/%m/%d %H:%M:%S"), "2024/07/15 14:00:00");
  // Count 0 is midnight UTC, and a zone ahead of UTC keeps it on the same day.
  EXPECT_EQ(formatLocalTime(0, "%Y/%m/%d"), "1601/01/01");
}

TEST(ManualClock, MovesOnlyWhenTold) {
  ManualClock clock(kFileTimeUnixEpoch);
  EXPECT_EQ(clock.performanceFrequency(), 10000000);
  // Counter and ticks are compared as differences from these first readings, so their starting
  // values do not matter. At 10,000,000 counts per second, 1500 ms is 15,000,000 counts, the same
  // number as in FileTime units.
  std::int64_t counter = clock.performanceCounter();
  std::uint32_t ticks = clock.tickCount();
  EXPECT_EQ(clock.systemTimeAsFileTime(), kFileTimeUnixEpoch);

  clock.advance(std::chrono::milliseconds(1500));
  EXPECT_EQ(clock.systemTimeAsFileTime(), kFileTimeUnixEpoch + 15000000);
  EXPECT_EQ(clock.performanceCounter() - counter, 15000000);
  EXPECT_EQ(clock.tickCount() - ticks, 1500u);

  clock.setSystemTime(7);  // a new system time does not move the counter
  EXPECT_EQ(clock.systemTimeAsFileTime(), 7u);
  EXPECT_EQ(clock.performanceCounter() - counter, 15000000);
}

// A tick count from the coarse clock: on the counter's timeline, never ahead
// of it, and late by at most a kernel tick (a bound far above one here).
TEST(SystemClock, TheTickCountFollowsTheCounterWithinAKernelTick) {
  SystemClock clock;
  std::uint32_t last = clock.tickCount();
  for (int i = 0; i < 1000; ++i) {
    // The two counter readings bracket the tick count. Dividing by 1,000,000 turns the counter's
    // nanoseconds into milliseconds, and the cast wraps them at 32 bits as the tick count does.
    const auto before = static_cast<std::uint32_t>(clock.performanceCounter() / 1000000);
    const std::uint32_t ticks = clock.tickCount();
    const auto after = static_cast<std::uint32_t>(clock.performanceCounter() / 1000000);
    // The unsigned difference is read as signed so that the order survives a wrap: 0xFFFFFFFF
    // minus 1 is 0xFFFFFFFE, which reads as -2, still earlier.
    ASSERT_LE(static_cast<std::int32_t>(ticks - after), 0);
    ASSERT_LE(static_cast<std::int32_t>(before - ticks), 50);
    ASSERT_GE(static_cast<std::int32_t>(ticks - last), 0);
    last = ticks;
  }
}

TEST(InstalledClock, IsReplaceableAndHandedOutClocksStayValid) {
  auto manual = std::make_shared<ManualClock>(1234);
  std::weak_ptr<ManualClock> watch = manual;
  setClock(manual);
  Clock& inUse = clock();  // as a running thread would hold it
  EXPECT_EQ(inUse.systemTimeAsFileTime(), 1234u);
  // Gives up the test's own ownership, so the weak pointer below shows whether the replaced clock
  // is still kept alive elsewhere. If it were not, the reference in inUse would dangle.
  manual.reset();
  setClock(nullptr);
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(inUse.systemTimeAsFileTime(), 1234u);

  FileTime now = fileTimeFromTimePoint(std::chrono::system_clock::now());
  FileTime system = clock().systemTimeAsFileTime();
  // Subtracts the smaller stamp from the larger because a negative unsigned difference would wrap
  // to a huge value. Being within a minute of real time shows that setClock(nullptr) ended the
  // manual clock's use.
  EXPECT_LT(system > now ? system - now : now - system, 60 * kFileTimeTicksPerSecond);
}

}  // namespace
}  // namespace platform
