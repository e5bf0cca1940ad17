#pragma once
// Writes every byte to a descriptor, going on after short writes and
// interruptions. False (errno set) when a write fails.

#include <cstddef>

namespace platform {

bool writeAll(int fd, const void* data, std::size_t length);

}  // namespace platform
