#include "platform/ipc/StopSignal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <cstdint>

namespace platform {
inline namespace ipc {

StopSignal::StopSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void StopSignal::signal() {
  const std::uint64_t one = 1;
  if (fd_.valid()) {
    [[maybe_unused]] ssize_t n = ::write(fd_.get(), &one, sizeof one);
  }
}

bool StopSignal::waitFor(std::chrono::milliseconds timeout) const {
  pollfd waitOn{fd_.get(), POLLIN, 0};  // a negative descriptor is ignored: the poll only sleeps
  return ::poll(&waitOn, 1, static_cast<int>(timeout.count())) > 0 && (waitOn.revents & POLLIN) != 0;
}

}  // namespace ipc
}  // namespace platform
