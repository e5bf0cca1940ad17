/*
 * Builds a manual-reset event on an eventfd counter: above zero means set. set() adds to the
 * counter, reset() empties it, and wait() only polls the descriptor, so any number of waiters can
 * see the same signal.
 */
#include "platform/serial/SerialStopEvent.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace platform {
inline namespace serial {

SerialStopEvent::SerialStopEvent() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

SerialStopEvent::~SerialStopEvent() { ::close(fd_); }

void SerialStopEvent::set() {
  const std::uint64_t one = 1;
  // The counter only grows; a write that would overflow it finds it set already.
  [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

void SerialStopEvent::reset() {
  std::uint64_t count = 0;
  // One read takes the whole count, so a single reset() undoes several set() calls. On an unset
  // event EFD_NONBLOCK makes the read fail at once instead of blocking.
  [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
}

bool SerialStopEvent::wait(std::chrono::milliseconds timeout) const {
  pollfd watched{fd_, POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A signal can interrupt poll, so the time left is worked out again from the fixed deadline on
    // each round. It is held at 0 or above because a negative timeout would make poll wait
    // forever.
    const int result = ::poll(&watched, 1, static_cast<int>(std::max<long long>(0, left.count())));
    if (result > 0) return true;
    if (result == 0 || errno != EINTR) return false;
  }
}

}  // namespace serial
}  // namespace platform
