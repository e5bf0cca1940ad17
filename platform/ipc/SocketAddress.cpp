/*
 * Turns a file path into the AF_UNIX address that socket calls take.
 */
#include "platform/ipc/SocketAddress.h"

#include <cstring>

namespace platform {
inline namespace ipc {

bool socketAddress(const std::filesystem::path& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  // Equality fails too, because the terminating zero needs a byte.
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace ipc
}  // namespace platform
