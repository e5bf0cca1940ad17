#pragma once
// Creates a file only where none exists, with its whole content at once: the
// bytes are saved under a temporary name beside the target (atomically, as
// every save is) and then moved to the target without replacing anything. A
// file that appeared at the target in the meantime (another program saved
// there) wins and is left as it is; a reader never sees a half-written file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {
inline namespace files {

enum class CreateResult {
  Created,  // the target now holds the bytes
  Exists,   // a file was already there (or came first): it is untouched
  Failed,   // the bytes could not be written; nothing was left behind
};

// Moves `from` to `to` unless `to` exists: 0, or the errno (EEXIST when it
// does). File systems without the no-replace rename get a hard link, which
// fails on an existing name as well.
int moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

CreateResult createFileExclusively(const std::filesystem::path& target,
                                   const std::vector<std::uint8_t>& bytes);

}  // namespace files
}  // namespace platform
