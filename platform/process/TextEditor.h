#pragma once
// Opening a text file in the user's editor, as the suite opens one in
// Notepad: the editor runs from its path with the file as its one argument,
// never through a shell. A stored editor that does not exist falls back to
// the desktop's editor for text files (xdg-open), else, only when the program
// runs in a terminal, $VISUAL or $EDITOR (a bare name is looked up in PATH).

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {
inline namespace process {

// The editor that stands in for Notepad; nullopt when none is found.
std::optional<std::filesystem::path> defaultTextEditor();

// Starts `editor` (when it names an executable file) or the default editor
// on `file`. The started process's id, nullopt when nothing could start.
std::optional<pid_t> openInTextEditor(const std::filesystem::path& editor, const std::filesystem::path& file);

}  // namespace process
}  // namespace platform
