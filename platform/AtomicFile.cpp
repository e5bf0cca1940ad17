/*
 * Replaces a file in one step: the bytes go to a temporary file in the target's folder, are
 * flushed with fsync, and a rename puts them in place. A failure before the rename leaves the
 * target's contents as they were. The overloads for byte vectors and text forward to the pointer
 * version.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

bool writeAll(int fd, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    ssize_t written = ::write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, const void* data, std::size_t length) {
  std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
  // mkstemp overwrites the six X's in place, so pattern then holds the real name; staying in the
  // same folder keeps the rename within one file system.
  std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    return false;
  }
  bool ok = writeAll(fd, static_cast<const std::uint8_t*>(data), length) && ::fsync(fd) == 0;
  // Keep the permissions of the file being replaced; a new file gets the usual 0644 less umask.
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    ::fchmod(fd, info.st_mode & 07777);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  // close stands first so that it runs even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(pattern.c_str(), target.c_str()) == 0) {
    return true;
  }
  ::unlink(pattern.c_str());
  return false;
}

bool writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes) {
  return writeFileAtomically(target, bytes.data(), bytes.size());
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view text) {
  return writeFileAtomically(target, text.data(), text.size());
}

}  // namespace platform
