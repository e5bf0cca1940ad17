#include "platform/time/ClockChangeWatch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace platform {
inline namespace time {

ClockChangeWatch::ClockChangeWatch() : fd_(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
  if (fd_ >= 0 && !Arm()) {
    ::close(fd_);
    fd_ = -1;
  }
}

ClockChangeWatch::~ClockChangeWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool ClockChangeWatch::Arm() {
  // An absolute expiry that never comes: the timer only ever wakes by being cancelled.
  itimerspec far{};
  far.it_value.tv_sec = static_cast<time_t>(INT32_MAX);
  return ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
}

bool ClockChangeWatch::Acknowledge() {
  if (fd_ < 0) return false;
  std::uint64_t expirations = 0;
  const bool changed = ::read(fd_, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
  if (changed) Arm();
  return changed;
}

}  // namespace time
}  // namespace platform
