#pragma once
// The hidden temporary files of saves: ".<target name>.<pid>-<n><suffix>"
// beside the target. The name carries the writer's process id, so that a
// temporary left by a writer that was killed mid-save can be told from one
// still being written, and removed at the next save into its folder.

#include <filesystem>
#include <string_view>

namespace platform {
inline namespace files {

// A fresh temporary name for the target, owned by this process.
std::filesystem::path temporaryNameFor(const std::filesystem::path& target, std::string_view suffix);

// Removes the temporaries in `folder` (of any target, ".tmp" or ".new")
// whose writing process no longer runs. Those of live processes, and any
// file that is not such a temporary, are left alone. Failures are ignored:
// cleaning up never stops a save.
void removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace files
}  // namespace platform
