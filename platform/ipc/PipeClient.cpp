#include "platform/ipc/PipeClient.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/ipc/IpcNames.h"
#include "platform/ipc/SocketAddress.h"

namespace platform {
inline namespace ipc {
namespace {

constexpr int kSendTimeoutMs = 1000;

void setSendTimeout(int fd) {
  timeval limit{kSendTimeoutMs / 1000, (kSendTimeoutMs % 1000) * 1000};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

}  // namespace

PipeClient::PipeClient(int connectedSocket) : fd_(connectedSocket) {
  if (fd_ >= 0) {
    setSendTimeout(fd_);
    takePeer();
  }
}

PipeClient::~PipeClient() { close(); }

void PipeClient::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    receiveTimeoutMs_ = -2;
  }
}

bool PipeClient::takePeer() {
  ucred peer{};
  socklen_t length = sizeof peer;
  if (::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
    lastError_ = errno;
    return false;
  }
  peerPid_ = peer.pid;
  peerUid_ = peer.uid;
  return true;
}

bool PipeClient::open(std::string_view pipeName) {
  close();
  std::filesystem::path path;
  try {
    path = pipeSocketPath(pipeName);
  } catch (const std::exception&) {
    lastError_ = EACCES;  // the runtime folder is not ours
    return false;
  }
  sockaddr_un address{};
  if (!socketAddress(path, address)) {
    lastError_ = ENAMETOOLONG;
    return false;
  }
  fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    lastError_ = errno;
    return false;
  }
  if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    lastError_ = errno;
    close();
    return false;
  }
  if (!takePeer() || peerUid_ != ::getuid()) {
    lastError_ = lastError_ != 0 ? lastError_ : EACCES;
    close();
    return false;
  }
  setSendTimeout(fd_);
  lastError_ = 0;
  return true;
}

bool PipeClient::write(const void* data, std::size_t length) {
  int fd = fd_;
  if (fd < 0) {
    lastError_ = EBADF;
    return false;
  }
  for (;;) {
    ssize_t sent = ::send(fd, data, length, MSG_NOSIGNAL);
    if (sent >= 0) return static_cast<std::size_t>(sent) == length;
    if (errno != EINTR) {
      lastError_ = errno;
      return false;
    }
  }
}

// One blocking receive with the socket's own time-out, not a poll and a
// receive: a stream reader makes one system call per message.
PipeClient::ReadResult PipeClient::read(std::vector<std::uint8_t>& message, std::chrono::milliseconds timeout,
                                        std::size_t maxLength) {
  if (fd_ < 0) return ReadResult::Closed;
  if (timeout.count() == 0) return receive(message, maxLength, MSG_DONTWAIT);
  if (!setReceiveTimeout(timeout)) {
    lastError_ = errno;
    return ReadResult::Error;
  }
  return receive(message, maxLength, 0);
}

PipeClient::ReadResult PipeClient::readUnlessStopped(std::vector<std::uint8_t>& message,
                                                     std::chrono::milliseconds timeout, std::size_t maxLength,
                                                     int stopFd) {
  if (fd_ < 0) return ReadResult::Closed;
  pollfd waitFor[2] = {{fd_, POLLIN | POLLRDHUP, 0}, {stopFd, POLLIN, 0}};
  int ready = ::poll(waitFor, 2, static_cast<int>(timeout.count()));
  if (ready == 0 || (ready < 0 && errno == EINTR)) return ReadResult::Timeout;
  if (ready < 0) {
    lastError_ = errno;
    return ReadResult::Error;
  }
  if ((waitFor[1].revents & POLLIN) != 0) return ReadResult::Timeout;
  return receive(message, maxLength, MSG_DONTWAIT);
}

bool PipeClient::setReceiveTimeout(std::chrono::milliseconds timeout) {
  const long long ms = timeout.count() < 0 ? -1 : timeout.count();
  if (ms == receiveTimeoutMs_) return true;
  timeval limit{};  // zero: no time-out
  if (ms > 0) limit = {static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
  if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0) return false;
  receiveTimeoutMs_ = ms;
  return true;
}

// POLLRDHUP: a peer that shut down its sending side (half-closed) sends
// nothing more, though we could still write to it.
bool PipeClient::peerHasShutDown() const {
  pollfd peer{fd_, POLLRDHUP, 0};
  return ::poll(&peer, 1, 0) > 0 && (peer.revents & (POLLHUP | POLLRDHUP)) != 0;
}

PipeClient::ReadResult PipeClient::receive(std::vector<std::uint8_t>& message, std::size_t maxLength,
                                           int flags) {
  // Received into a buffer kept between reads: the message takes only the
  // bytes that came, with no clearing of the whole limit on every read.
  if (received_.size() < maxLength) received_.resize(maxLength);
  iovec part{received_.data(), maxLength};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  ssize_t got = ::recvmsg(fd_, &header, flags);
  if (got < 0) {
    message.clear();
    if (errno == EAGAIN || errno == EINTR) return ReadResult::Timeout;  // EAGAIN: the time-out ran out
    lastError_ = errno;
    return errno == ECONNRESET ? ReadResult::Closed : ReadResult::Error;
  }
  // Zero bytes: an empty message, or nothing more from a peer that has gone.
  if (got == 0 && peerHasShutDown()) {
    message.clear();
    return ReadResult::Closed;
  }
  message.assign(received_.begin(), received_.begin() + got);
  if ((header.msg_flags & MSG_TRUNC) != 0) {
    message.clear();
    return ReadResult::TooLong;
  }
  return ReadResult::Message;
}

}  // namespace ipc
}  // namespace platform
