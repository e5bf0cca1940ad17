#pragma once
// Writes every byte to a descriptor, going on after short writes and
// interruptions. False (errno set) when a write fails.

#include <cstddef>

namespace platform {
inline namespace files {

bool writeAll(int fd, const void* data, std::size_t length);

}  // namespace files
}  // namespace platform
