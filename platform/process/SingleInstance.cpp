/*
 * Takes a named lock file without waiting and keeps its descriptor open for the object's lifetime.
 */
#include "platform/process/SingleInstance.h"

#include "platform/ipc/IpcNames.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <exception>
#include <string>

namespace platform {
inline namespace process {

std::filesystem::path SingleInstance::lockPath(std::string_view name) {
  // Separators are replaced so that the name stays one file name: "a/b" gives "instance.a_b".
  std::string leaf(name);
  std::replace_if(
      leaf.begin(), leaf.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
  return runtimeFile("instance." + leaf);
}

SingleInstance::SingleInstance(std::string_view name) {
  std::filesystem::path path;
  try {
    path = lockPath(name);
  } catch (const std::exception&) {
    return;  // no usable runtime folder
  }
  // Close-on-exec keeps a program we start from inheriting the descriptor, and the lock with it.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close can change it.
    otherHolder_ = (errno == EWOULDBLOCK);
    ::close(fd);
    return;
  }
  fd_ = fd;
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) {
    ::close(fd_);  // closing the last descriptor releases the lock
  }
}

}  // namespace process
}  // namespace platform
