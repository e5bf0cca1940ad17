/*
 * Opens a serial device, sets its line and writes to it within a time limit. fd_ carries the
 * state: it is -1 while closed, and configure and write then answer EBADF, so open comes first.
 * write alternates between a non-blocking write and a poll that watches both the port and the stop
 * event.
 */
#include "platform/serial/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/serial/SerialStopEvent.h"

namespace platform {
inline namespace serial {

int SerialPort::open(const std::filesystem::path& device) {
  close();
  // O_NONBLOCK keeps the open from waiting for a carrier and later writes from blocking. O_CLOEXEC
  // keeps a started program from inheriting the descriptor, and the lock with it.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  if (!::isatty(fd)) {
    error = ENOTTY;
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK ? EBUSY : errno;
  }
  if (error != 0) {
    ::close(fd);
    return error;
  }
  fd_ = fd;
  return 0;
}

int SerialPort::configure(const DcbRecord& dcb) {
  if (fd_ < 0) return EBADF;
  const std::optional<SerialLine> line = serialLineFromDcb(dcb);
  termios tio{};
  if (::tcgetattr(fd_, &tio) != 0) return errno;
  if (!line || !applySerialLine(*line, tio)) return EINVAL;
  // TCSANOW applies the settings without waiting for queued output to drain.
  if (::tcsetattr(fd_, TCSANOW, &tio) != 0) return errno;
  setModemLines(*line);
  return 0;
}

void SerialPort::setModemLines(const SerialLine& line) {
  // Pseudo-terminals and some adapters have no modem lines: nothing to set there.
  const int dtr = TIOCM_DTR;
  const int rts = TIOCM_RTS;
  [[maybe_unused]] int result =
      ::ioctl(fd_, line.dtr == ModemLineControl::Disable ? TIOCMBIC : TIOCMBIS, &dtr);
  // Under handshake the driver moves RTS itself, so it is not set by hand. Toggle is treated like
  // Enable.
  if (line.rts != ModemLineControl::Handshake)
    result = ::ioctl(fd_, line.rts == ModemLineControl::Disable ? TIOCMBIC : TIOCMBIS, &rts);
}

SerialPort::WriteResult SerialPort::fail(int error) {
  lastError_ = error;
  return WriteResult::Failed;
}

SerialPort::WriteResult SerialPort::write(std::string_view bytes, std::chrono::milliseconds timeout,
                                          const SerialStopEvent* stop) {
  if (fd_ < 0) return fail(EBADF);
  // One deadline covers the whole call, however many pieces the bytes go out in.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) return fail(errno);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Time is checked only after a write that took nothing, so a zero time-out still gets one
    // attempt. Less than a full millisecond left rounds to 0 and counts as passed.
    if (left.count() <= 0) return WriteResult::TimedOut;
    // poll skips an entry whose descriptor is negative, so a call without a stop event needs no
    // separate path.
    pollfd watched[2] = {{fd_, POLLOUT, 0}, {stop ? stop->fd() : -1, POLLIN, 0}};
    const int ready = ::poll(watched, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return fail(errno);
    if ((watched[1].revents & POLLIN) != 0) return WriteResult::Stopped;
    // If the port also reports POLLOUT, the next write is tried and supplies the exact errno.
    if ((watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (watched[0].revents & POLLOUT) == 0)
      return fail(EIO);  // hung up
  }
  return WriteResult::Written;
}

void SerialPort::purgeReceive() {
  if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
}

void SerialPort::close() {
  if (fd_ < 0) return;
  ::close(fd_);  // the flock goes with the descriptor
  fd_ = -1;
}

}  // namespace serial
}  // namespace platform
