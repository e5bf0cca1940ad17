/*
 * Moves the pointer past whatever each write call took until nothing is left; a length of zero
 * succeeds without touching the descriptor.
 */
#include "platform/files/WriteAll.h"

#include <unistd.h>
#include <cerrno>
#include <cstdint>

namespace platform {
inline namespace files {

bool writeAll(int fd, const void* data, std::size_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (length > 0) {
    ssize_t written = ::write(fd, bytes, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace files
}  // namespace platform
