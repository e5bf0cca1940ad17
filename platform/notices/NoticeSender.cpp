/*
 * Puts notices into another process's queue and, for a send, waits for the answer. postMessage and
 * sendCopyData build a Notice and hand it to postNotice or sendNotice, which connect, encode and
 * transmit it. A send also passes one end of a socket pair along with the datagram and reads the
 * 8-byte result from the other end. Each call waits against one deadline, fixed before the
 * datagram is sent.
 */
#include "platform/notices/NoticeSender.h"

#include "platform/files/Descriptor.h"
#include "platform/ipc/IpcNames.h"
#include "platform/ipc/SocketAddress.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
inline namespace notices {
namespace {

using Clock = std::chrono::steady_clock;

// Does not go below 0, since poll takes a negative time-out as no limit; less than a whole
// millisecond counts as 0.
int millisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A datagram socket connected to the process's notice socket, -1 when it has none.
int connectTo(pid_t pid) {
  sockaddr_un address{};
  try {
    if (pid <= 0 || !socketAddress(messageSocketPath(pid), address)) {
      return -1;
    }
  } catch (const std::exception&) {
    return -1;
  }
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Queues one datagram (with `attached` as its reply socket when >= 0),
// waiting for room in the receiver's queue until the deadline.
bool transmit(int fd, const std::vector<std::uint8_t>& bytes, int attached, Clock::time_point deadline) {
  // sendmsg only reads the bytes, but iovec has no const pointer.
  iovec part{const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  if (attached >= 0) {
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&header);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &attached, sizeof attached);
  }
  for (;;) {
    // MSG_DONTWAIT leaves the waiting to poll below, where the deadline applies; the first attempt
    // is made even when the deadline has passed. MSG_NOSIGNAL makes a broken connection an error
    // instead of a SIGPIPE.
    if (::sendmsg(fd, &header, MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(bytes.size())) {
      return true;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN || millisecondsLeft(deadline) == 0) return false;
    pollfd wait{fd, POLLOUT, 0};
    ::poll(&wait, 1, millisecondsLeft(deadline));
  }
}

std::optional<std::int64_t> awaitResult(int fd, Clock::time_point deadline) {
  for (;;) {
    pollfd wait{fd, POLLIN, 0};
    int ready = ::poll(&wait, 1, millisecondsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    std::uint8_t bytes[8];
    // The pair is SOCK_SEQPACKET, so one recv takes one whole message; a closed other end gives 0
    // bytes and ends the wait early.
    ssize_t got = ::recv(fd, bytes, sizeof bytes, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got != sizeof bytes) return std::nullopt;  // closed unanswered, or malformed
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) {
      value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return static_cast<std::int64_t>(value);
  }
}

}  // namespace

// True means only that the datagram was queued; decodeNotice at the receiver may still refuse it,
// as it does for data on a message that is not WM_COPYDATA.
bool postNotice(pid_t pid, const Notice& notice) {
  if (notice.wantsReply || notice.data.size() > kMaxNoticeData) {
    return false;
  }
  Descriptor socket(connectTo(pid));
  return socket.get() >= 0 && transmit(socket.get(), encodeNotice(notice), -1, Clock::now() + kPostTimeout);
}

std::optional<std::int64_t> sendNotice(pid_t pid, const Notice& notice, std::chrono::milliseconds timeout) {
  if (notice.data.size() > kMaxNoticeData) {
    return std::nullopt;
  }
  // Covers both waits: if queueing takes 300 of 2000 ms, 1700 remain for the result.
  const auto deadline = Clock::now() + timeout;
  Descriptor socket(connectTo(pid));
  int pair[2];
  if (socket.get() < 0 || ::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
    return std::nullopt;
  }
  Descriptor ours(pair[0]);
  Descriptor theirs(pair[1]);
  Notice sent = notice;
  // Set here whatever the caller gave, because the receiver accepts an attached socket only with
  // this flag.
  sent.wantsReply = true;
  if (!transmit(socket.get(), encodeNotice(sent), theirs.get(), deadline)) {
    return std::nullopt;
  }
  // While this copy stayed open, a receiver that closed its end unanswered would go unnoticed
  // until the time-out.
  theirs.reset();  // from now on only the receiver holds the other end
  return awaitResult(ours.get(), deadline);
}

bool postMessage(pid_t pid, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam,
                 std::uint32_t targetWindow) {
  Notice notice;
  notice.message = message;
  notice.targetWindow = targetWindow;
  notice.wParam = wParam;
  notice.lParam = lParam;
  return postNotice(pid, notice);
}

std::optional<std::int64_t> sendCopyData(WindowAddress target, std::uint64_t dwData,
                                         std::span<const std::uint8_t> data, std::uint32_t senderWindow,
                                         std::chrono::milliseconds timeout) {
  Notice notice;
  notice.message = kWmCopyData;
  notice.targetWindow = target.window;
  notice.senderWindow = senderWindow;
  notice.wParam = dwData;
  notice.data.assign(data.begin(), data.end());
  return sendNotice(target.pid, notice, timeout);
}

}  // namespace notices
}  // namespace platform
