#include <gtest/gtest.h>
#include <poll.h>

#include <ctime>

#include "platform/time/ClockChangeWatch.h"

namespace platform {
namespace {

bool Readable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) == 1;
}

// Other tests may set the clock meanwhile: the watch must only agree with its descriptor.
TEST(ClockChangeWatch, ReportsAChangeExactlyWhenItsDescriptorSaysSo) {
  ClockChangeWatch watch;
  ASSERT_GE(watch.fd(), 0);
  const bool readable = Readable(watch.fd(), 50);
  EXPECT_EQ(watch.Acknowledge(), readable);
}

// Setting the clock needs the right to; where the test has it, the clock is set to
// what it already reads and the watch must report that once.
TEST(ClockChangeWatch, ReportsASetClockOnceAndRearms) {
  ClockChangeWatch watch;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (::clock_settime(CLOCK_REALTIME, &now) != 0) GTEST_SKIP() << "no right to set the clock here";
  ASSERT_TRUE(Readable(watch.fd(), 1000));
  EXPECT_TRUE(watch.Acknowledge());
  EXPECT_FALSE(watch.Acknowledge());
}

}  // namespace
}  // namespace platform
