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

PipeClient::ReadResult PipeClient::read(std::vector<std::uint8_t>& message, std::chrono::milliseconds timeout,
                                        std::size_t maxLength) {
  if (fd_ < 0) return ReadResult::Closed;
  // POLLRDHUP: a peer that shut down its sending side (half-closed) sends
  // nothing more, though we could still write to it.
  pollfd waitFor{fd_, POLLIN | POLLRDHUP, 0};
  int ready = ::poll(&waitFor, 1, static_cast<int>(timeout.count()));
  if (ready == 0 || (ready < 0 && errno == EINTR)) return ReadResult::Timeout;
  if (ready < 0) {
    lastError_ = errno;
    return ReadResult::Error;
  }
  // Received into a buffer kept between reads: the message takes only the
  // bytes that came, with no clearing of the whole limit on every read.
  if (received_.size() < maxLength) received_.resize(maxLength);
  iovec part{received_.data(), maxLength};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  ssize_t got = ::recvmsg(fd_, &header, MSG_DONTWAIT);
  if (got < 0) {
    message.clear();
    if (errno == EAGAIN || errno == EINTR) return ReadResult::Timeout;
    lastError_ = errno;
    return errno == ECONNRESET ? ReadResult::Closed : ReadResult::Error;
  }
  if (got == 0 && (waitFor.revents & (POLLHUP | POLLRDHUP)) != 0) {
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
