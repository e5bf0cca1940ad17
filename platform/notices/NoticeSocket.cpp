/*
 * Receives datagrams on this process's Unix socket and lets through those that pass the checks.
 * readPending takes one datagram, readControl sorts its control data into credentials and
 * descriptors, and screenDatagram decides on it with the decoder's help. Received descriptors are
 * plain ints until then, so each refusal must close them; an accepted reply socket passes to a
 * NoticeReply, which closes it after sending or on destruction. waitForNotice repeats readPending
 * with poll between the tries.
 */
#include "platform/notices/NoticeSocket.h"

#include "platform/ipc/IpcNames.h"
#include "platform/ipc/SocketAddress.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeLog.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
inline namespace notices {
namespace {

// Room for more than the one descriptor a notice may carry: 2 to 8 arrive and are refused by their
// count, while more than fit set MSG_CTRUNC and are refused for that.
constexpr std::size_t kMaxDescriptors = 8;

void closeAll(const std::vector<int>& fds) {
  for (int fd : fds) {
    ::close(fd);
  }
}

bool isSocket(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

std::optional<ReceivedNotice> refuse(const std::vector<int>& fds, const char* why, pid_t pid) {
  closeAll(fds);
  logRefusedNotice("notice from pid " + std::to_string(pid) + " dropped: " + why);
  return std::nullopt;
}

// Splits the control messages of one datagram into credentials and descriptors.
void readControl(msghdr& header, std::optional<PeerCredentials>& credentials, std::vector<int>& fds) {
  for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c)) {
    if (c->cmsg_level != SOL_SOCKET) continue;
    if (c->cmsg_type == SCM_CREDENTIALS && c->cmsg_len >= CMSG_LEN(sizeof(ucred))) {
      ucred cred{};
      std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
      credentials = PeerCredentials{cred.pid, cred.uid, cred.gid};
    } else if (c->cmsg_type == SCM_RIGHTS) {
      // On 64-bit Linux a cmsg_len of 24 less the 16-byte header leaves 8 bytes, which is 2
      // descriptors.
      std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (std::size_t i = 0; i < count; ++i) {
        int fd = -1;
        std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
        fds.push_back(fd);
      }
    }
  }
}

}  // namespace

NoticeReply::~NoticeReply() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

NoticeReply::NoticeReply(NoticeReply&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

NoticeReply& NoticeReply::operator=(NoticeReply&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// Works once: an attempt closes the channel even if it fails, and a second call returns false. 258
// goes out as 02 01 and six zero bytes, the order awaitResult reads.
bool NoticeReply::send(std::int64_t result) {
  if (fd_ < 0) {
    return false;
  }
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(result) >> (8 * i));
  }
  // A sender that timed out has closed its end; MSG_NOSIGNAL makes that a failed send rather than
  // a SIGPIPE.
  bool sent = ::send(fd_, bytes, sizeof bytes, MSG_NOSIGNAL | MSG_DONTWAIT) == sizeof bytes;
  ::close(fd_);
  fd_ = -1;
  return sent;
}

std::optional<ReceivedNotice> screenDatagram(std::span<const std::uint8_t> bytes,
                                             std::optional<PeerCredentials> credentials, std::vector<int> fds,
                                             uid_t ownUid) {
  if (!credentials) {
    return refuse(fds, "no sender credentials", 0);
  }
  // Checked before decoding, so that nothing sent by another user reaches decodeNotice.
  if (credentials->uid != ownUid) {
    closeAll(fds);
    logRefusedNotice("notice from pid " + std::to_string(credentials->pid) + " of user " +
                     std::to_string(credentials->uid) + " refused: not our user");
    return std::nullopt;
  }
  std::string reason;
  std::optional<Notice> notice = decodeNotice(bytes, &reason);
  if (!notice) {
    closeAll(fds);
    logRefusedNotice("malformed notice from pid " + std::to_string(credentials->pid) + " dropped: " + reason);
    return std::nullopt;
  }
  const std::size_t wanted = notice->wantsReply ? 1 : 0;
  // The count is compared first, so fds[0] is read only when exactly one descriptor came.
  if (fds.size() != wanted || (wanted == 1 && !isSocket(fds[0]))) {
    return refuse(fds, "descriptors do not match the message", credentials->pid);
  }
  ReceivedNotice received{std::move(*notice), credentials->pid, NoticeReply()};
  if (wanted == 1) {
    received.reply = NoticeReply(fds[0]);
  }
  return received;
}

NoticeSocket::NoticeSocket() {
  try {
    path_ = messageSocketPath(::getpid());
  } catch (const std::exception& error) {
    qCWarning(lcNotices, "no notice socket: %s", error.what());
    return;
  }
  const std::string text = path_.string();
  sockaddr_un address{};
  if (!socketAddress(path_, address)) {
    qCWarning(lcNotices, "no notice socket: path too long: %s", text.c_str());
    return;
  }
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  int on = 1;
  // Credentials are switched on before bind, while no sender can reach the socket yet.
  if (fd < 0 || ::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0) {
    if (fd >= 0) ::close(fd);
    return;
  }
  ::unlink(text.c_str());  // a socket left by an ended process that had our pid
  struct stat info {};
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(text.c_str(), 0600) != 0 || ::stat(text.c_str(), &info) != 0) {
    qCWarning(lcNotices, "no notice socket at %s: %s", text.c_str(), std::strerror(errno));
    ::close(fd);
    return;
  }
  // Set only here, so that isOpen() stays false unless bind, chmod and stat have all succeeded.
  fd_ = fd;
  // Device and inode identify the socket file for the destructor, which must leave a later file at
  // the same path alone.
  device_ = info.st_dev;
  inode_ = info.st_ino;
  // Files of crashed processes (ours among them, if our pid was theirs)
  // would shadow live windows.
  removeStaleNoticeEntries();
}

NoticeSocket::~NoticeSocket() {
  if (fd_ < 0) {
    return;
  }
  // Remove the path only while it is still ours.
  struct stat info {};
  if (::stat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_) {
    ::unlink(path_.c_str());
  }
  ::close(fd_);
}

std::optional<ReceivedNotice> NoticeSocket::readPending() {
  // One byte more than the largest notice, so that a larger one shows as truncated.
  buffer_.resize(kNoticeHeaderSize + kMaxNoticeData + 1);
  std::vector<std::uint8_t>& buffer = buffer_;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(sizeof(int) * kMaxDescriptors)];
  while (fd_ >= 0) {
    iovec part{buffer.data(), buffer.size()};
    // Built anew for each datagram, as recvmsg overwrites the control length and flags.
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got = ::recvmsg(fd_, &header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC | MSG_TRUNC);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;  // nothing waiting
    }
    std::optional<PeerCredentials> credentials;
    std::vector<int> fds;
    readControl(header, credentials, fds);
    // With MSG_TRUNC in the call, got is the full datagram length and can exceed the buffer, so
    // this test must come before got sizes the span. Descriptors that did arrive still have to be
    // closed.
    if ((header.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0) {
      refuse(fds, "oversized", credentials ? credentials->pid : 0);
      continue;
    }
    std::optional<ReceivedNotice> received = screenDatagram(
        std::span(buffer.data(), static_cast<std::size_t>(got)), credentials, std::move(fds), ::getuid());
    if (received) {
      return received;
    }
  }
  return std::nullopt;
}

std::optional<ReceivedNotice> NoticeSocket::waitForNotice(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (fd_ >= 0) {
    // Read before the time is checked, so a zero timeout still returns a notice already waiting.
    if (std::optional<ReceivedNotice> received = readPending()) {
      return received;
    }
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      break;
    }
    // The result of poll is not needed: the next readPending finds out whether a notice came, and
    // a refused datagram only costs another round.
    pollfd wait{fd_, POLLIN, 0};
    ::poll(&wait, 1, static_cast<int>(left.count()));
  }
  return std::nullopt;
}

}  // namespace notices
}  // namespace platform
