#pragma once
// One end of a message-mode pipe "\\.\Pipe\Name": a Unix SOCK_SEQPACKET
// socket at platform::pipeSocketPath(name), so every write arrives as one
// message with its boundaries. A program opens the pipe of a server by name
// (the server must run as the same user); PipeServer::accept hands out the
// server's end of each connection as a PipeClient as well.
//
// Writes are atomic per message and may come from several threads at once;
// open and close must not race with them. A write waits at most one second
// for room, so a peer that stops reading cannot hold the writer.

#include <sys/types.h>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
inline namespace ipc {

class PipeClient {
 public:
  enum class ReadResult { Message, Timeout, Closed, TooLong, Error };

  PipeClient() = default;
  // Adopts a connected socket (the server's end of a connection).
  explicit PipeClient(int connectedSocket);
  ~PipeClient();
  PipeClient(const PipeClient&) = delete;
  PipeClient& operator=(const PipeClient&) = delete;

  // Connects to the pipe; false when no server listens there or it belongs
  // to another user (lastError() tells why).
  bool open(std::string_view pipeName);
  bool isOpen() const { return fd_ >= 0; }
  void close();

  // Sends one message; false when not open or the send fails.
  bool write(const void* data, std::size_t length);

  // Waits at most `timeout` for one message (a negative one: without end).
  // A message above maxLength is dropped whole (TooLong); Closed when the
  // peer has gone or has shut down its sending side. An empty message (the
  // peer sent zero bytes) is a Message. Reads come from one thread at a time.
  ReadResult read(std::vector<std::uint8_t>& message, std::chrono::milliseconds timeout,
                  std::size_t maxLength = 65536);
  // As read, and Timeout as soon as `stopFd` (StopSignal::descriptor) is
  // readable: a reader that waits for rare messages without waking to look
  // at a flag.
  ReadResult readUnlessStopped(std::vector<std::uint8_t>& message, std::chrono::milliseconds timeout,
                               std::size_t maxLength, int stopFd);

  pid_t peerPid() const { return peerPid_; }
  uid_t peerUid() const { return peerUid_; }
  int lastError() const { return lastError_; }

 private:
  bool takePeer();
  bool setReceiveTimeout(std::chrono::milliseconds timeout);
  ReadResult receive(std::vector<std::uint8_t>& message, std::size_t maxLength, int flags);
  bool peerHasShutDown() const;

  int fd_ = -1;
  pid_t peerPid_ = 0;
  uid_t peerUid_ = static_cast<uid_t>(-1);
  int lastError_ = 0;
  std::vector<std::uint8_t> received_;  // read()'s buffer, kept for its capacity
  long long receiveTimeoutMs_ = -2;     // the socket's SO_RCVTIMEO (-1 none, -2 not set yet)
};

}  // namespace ipc
}  // namespace platform
