#pragma once
// The address of a Unix-domain socket file (notice sockets, pipes).

#include <sys/socket.h>
#include <sys/un.h>

#include <filesystem>

namespace platform {
inline namespace ipc {

// Fills `address` for the socket file at `path`; false when the path does not
// fit sun_path.
bool socketAddress(const std::filesystem::path& path, sockaddr_un& address);

}  // namespace ipc
}  // namespace platform
