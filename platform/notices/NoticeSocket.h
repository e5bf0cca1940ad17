#pragma once
// The receiving end of a process's notices: a Unix datagram socket at
// <runtime>/msg.<pid> (mode 0600; one per process). The kernel stamps every
// datagram with the sender's credentials (SO_PASSCRED); a datagram from
// another user, or one that is malformed, is dropped with a log line.
// A sent message (WM_COPYDATA) carries a reply socket; the receiver's result
// goes back through it as 8 bytes (i64, little-endian).

#include "platform/notices/NoticeMessage.h"

#include <sys/types.h>
#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace platform {
inline namespace notices {

// The result channel of one sent message. Destroying it unanswered tells the
// sender at once that no result will come.
class NoticeReply {
 public:
  NoticeReply() = default;
  explicit NoticeReply(int fd) : fd_(fd) {}
  ~NoticeReply();
  NoticeReply(NoticeReply&& other) noexcept;
  NoticeReply& operator=(NoticeReply&& other) noexcept;
  NoticeReply(const NoticeReply&) = delete;
  NoticeReply& operator=(const NoticeReply&) = delete;

  explicit operator bool() const { return fd_ >= 0; }
  // Sends the result (never blocks) and closes the channel.
  bool send(std::int64_t result);

 private:
  int fd_ = -1;
};

struct PeerCredentials {
  pid_t pid = 0;
  uid_t uid = 0;
  gid_t gid = 0;
};

struct ReceivedNotice {
  Notice notice;
  pid_t senderPid = 0;
  NoticeReply reply;
};

// Judges one datagram as received: accepted only with credentials of `ownUid`,
// a valid layout and exactly the descriptors it announces (one reply socket
// when a reply is wanted, none otherwise). Takes ownership of `fds`; refused
// ones are closed and logged.
std::optional<ReceivedNotice> screenDatagram(std::span<const std::uint8_t> bytes,
                                             std::optional<PeerCredentials> credentials, std::vector<int> fds,
                                             uid_t ownUid);

class NoticeSocket {
 public:
  // Binds <runtime>/msg.<own pid>; isOpen() tells whether that worked.
  NoticeSocket();
  ~NoticeSocket();
  NoticeSocket(const NoticeSocket&) = delete;
  NoticeSocket& operator=(const NoticeSocket&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }

  // The next accepted notice already waiting; nullopt when none waits.
  // Refused datagrams on the way are dropped.
  std::optional<ReceivedNotice> readPending();

  // For programs without a Qt event loop: waits up to `timeout` for the next
  // accepted notice.
  std::optional<ReceivedNotice> waitForNotice(std::chrono::milliseconds timeout);

 private:
  int fd_ = -1;
  std::filesystem::path path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace notices
}  // namespace platform
