#pragma once
// The server of a message-mode pipe "\\.\Pipe\Name": a listening Unix
// SOCK_SEQPACKET socket at platform::pipeSocketPath(name), mode 0600, in the
// private runtime folder. Every connection is checked with SO_PEERCRED and
// one from another user is refused (closed at once). A stale socket file
// left by a server that died is replaced; a live server of that name makes
// listen fail with EADDRINUSE.

#include <sys/types.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/ipc/PipeClient.h"
#include "platform/ipc/StopSignal.h"

namespace platform {
inline namespace ipc {

class PipeServer {
 public:
  // Connections from any user other than `allowedUid` are refused.
  explicit PipeServer(uid_t allowedUid = ::getuid());
  ~PipeServer();  // stops listening and removes the socket file
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;

  bool listen(std::string_view pipeName, int backlog = 255);
  bool isListening() const { return listenFd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }
  int lastError() const { return lastError_; }

  // Waits at most `timeout` for a client of the allowed user and returns the
  // server's end of its connection; nullptr on time-out or after stop().
  std::unique_ptr<PipeClient> accept(std::chrono::milliseconds timeout);

  // Makes a waiting accept, and every later one, return nullptr at once.
  // Callable from any thread.
  void stop();
  void close();

  // Connections refused because they came from another user.
  unsigned refusedCount() const { return refused_.load(); }

 private:
  bool removeStaleSocket();

  uid_t allowedUid_;
  int listenFd_ = -1;
  StopSignal stop_;
  std::filesystem::path path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  int lastError_ = 0;
  std::atomic<unsigned> refused_{0};
};

}  // namespace ipc
}  // namespace platform
