/*
 * Listens on a Unix socket file and hands each connection from the allowed user to the caller as a
 * PipeClient. listen() binds the path, clearing a dead server's leftover file if need be, and
 * records the file's identity so that close() can recognise it. accept() waits on the listener and
 * the stop descriptor together, so stop() ends a wait without closing the socket.
 */
#include "platform/ipc/PipeServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <cerrno>
#include <cstring>

#include "platform/ipc/IpcNames.h"
#include "platform/ipc/SocketAddress.h"

namespace platform {
inline namespace ipc {
PipeServer::PipeServer(uid_t allowedUid) : allowedUid_(allowedUid) {}

PipeServer::~PipeServer() { close(); }

bool PipeServer::listen(std::string_view pipeName, int backlog) {
  close();
  try {
    path_ = pipeSocketPath(pipeName);
  } catch (const std::exception&) {
    lastError_ = EACCES;  // the runtime folder is not ours
    return false;
  }
  sockaddr_un address{};
  if (!socketAddress(path_, address)) {
    lastError_ = ENAMETOOLONG;
    return false;
  }
  int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    lastError_ = errno;
    return false;
  }
  auto bindTo = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
  // Bind is tried again only after a leftover file was removed; a path still in use ends here with
  // EADDRINUSE.
  bool bound = bindTo() || (errno == EADDRINUSE && removeStaleSocket() && bindTo());
  if (!bound) {
    lastError_ = errno != 0 ? errno : EADDRINUSE;
    ::close(fd);
    return false;
  }
  struct stat info {};
  // The mode is set before listen(), as no client can connect until then.
  if (::chmod(path_.c_str(), 0600) != 0 || ::stat(path_.c_str(), &info) != 0 || ::listen(fd, backlog) != 0) {
    lastError_ = errno;
    ::close(fd);
    ::unlink(path_.c_str());
    return false;
  }
  device_ = info.st_dev;
  inode_ = info.st_ino;
  listenFd_ = fd;
  lastError_ = 0;
  return true;
}

// A socket file outlives a server that died, and only a connection attempt tells the two cases
// apart: ECONNREFUSED means nobody listens, and any other outcome keeps the file. Failures set
// errno to EADDRINUSE because listen() copies it into lastError_.
bool PipeServer::removeStaleSocket() {
  struct stat info {};
  if (::lstat(path_.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
    errno = EADDRINUSE;
    return false;
  }
  sockaddr_un address{};
  socketAddress(path_, address);
  int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  bool live =
      probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  bool refused = !live && errno == ECONNREFUSED;
  if (probe >= 0) ::close(probe);
  if (!refused || ::unlink(path_.c_str()) != 0) {
    errno = EADDRINUSE;
    return false;
  }
  return true;
}

std::unique_ptr<PipeClient> PipeServer::accept(std::chrono::milliseconds timeout) {
  if (listenFd_ < 0) return nullptr;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The remaining time is worked out afresh each round, so interrupted waits and refused clients
    // do not extend the deadline. A negative timeout returns null at once.
    if (left.count() < 0) return nullptr;
    pollfd waitFor[2] = {{listenFd_, POLLIN, 0}, {stop_.descriptor(), POLLIN, 0}};
    int ready = ::poll(waitFor, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (waitFor[1].revents & POLLIN) != 0) return nullptr;
    // The accepted socket does not inherit the listener's non-blocking mode on Linux, and
    // PipeClient's socket time-outs rely on it blocking.
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      // The client went away meanwhile, or the process is out of descriptors:
      // in the second case the listener stays readable, so pause before trying again.
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        ::poll(nullptr, 0, 10);
      }
      continue;
    }
    auto client = std::make_unique<PipeClient>(fd);
    // A client of another user is closed by its destructor as the loop goes round.
    if (client->peerUid() == allowedUid_) return client;
    ++refused_;
  }
}

void PipeServer::stop() { stop_.signal(); }

void PipeServer::close() {
  if (listenFd_ < 0) return;
  ::close(listenFd_);
  listenFd_ = -1;
  // Remove the socket file only while it is still ours (a later server may have replaced it).
  struct stat info {};
  if (::lstat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_) {
    ::unlink(path_.c_str());
  }
}

}  // namespace ipc
}  // namespace platform
