#pragma once
// Saves are atomic: the bytes go to a temporary file beside the target, are
// flushed to disk, and the temporary file is renamed over the target. A crash
// or a full disk never leaves half a file.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace platform {

// Returns false (and leaves the target untouched) when any step fails.
bool writeFileAtomically(const std::filesystem::path& target, const void* data, std::size_t length);
bool writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes);
bool writeFileAtomically(const std::filesystem::path& target, std::string_view text);

}  // namespace platform
