#pragma once
// Saves are atomic: the bytes go to a temporary file beside the target, are
// flushed to disk, and the temporary file is renamed over the target. A crash
// or a full disk never leaves half a file. The temporary file is created with
// its final mode, so a private file is never readable by others on the way.

#include <sys/types.h>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
inline namespace files {

// Owner read and write only: settings, window lists.
inline constexpr mode_t kPrivateFileMode = 0600;

// Returns false (and leaves the target untouched) when any step fails. The
// saved file gets `mode` when given, else the mode of the file it replaces,
// else 0666 less the umask.
bool writeFileAtomically(const std::filesystem::path& target, const void* data, std::size_t length,
                         std::optional<mode_t> mode = std::nullopt);
bool writeFileAtomically(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                         std::optional<mode_t> mode = std::nullopt);
bool writeFileAtomically(const std::filesystem::path& target, std::string_view text,
                         std::optional<mode_t> mode = std::nullopt);

}  // namespace files
}  // namespace platform
