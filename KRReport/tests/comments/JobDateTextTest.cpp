// The job date as the comment dialogs and the job box show it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "KRReport/comments/JobDateText.h"

namespace krreport {
namespace {

// Runs with the given time zone and puts the old one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) m_old = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (m_old)
      ::setenv("TZ", m_old->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> m_old;
};

TEST(JobDateText, EnglishMonthTwelveHourClockAndFourBlanks) {
  TimeZone utc("UTC");
  const struct {
    FileTime64 time;
    std::u16string text;
  } cases[] = {
      {134420106470000000ULL, u"December 17, 2026    07:50:47 PM"},
      {134120448090000000ULL, u"January 05, 2026    12:00:09 AM"},
      {134276418000000000ULL, u"July 04, 2026    12:30:00 PM"},
      {0, u"January 01, 1601    12:00:00 AM"},
      {2650467743990000000ULL, u"December 31, 9999    11:59:59 PM"},
      {2650467744000000000ULL, u"Invalid DateTime"},  // year 10000
      {0x8000000000000000ULL, u"Invalid DateTime"},
  };
  for (const auto& c : cases) EXPECT_EQ(JobDateText(c.time), c.text) << c.time;
}

TEST(JobDateText, LocalTimeAndNothingBeforeTheFirstFileTime) {
  TimeZone eastern("EST5");
  EXPECT_EQ(JobDateText(134420106470000000ULL), u"December 17, 2026    02:50:47 PM");
  EXPECT_EQ(JobDateText(0), u"Invalid DateTime");
}

}  // namespace
}  // namespace krreport
