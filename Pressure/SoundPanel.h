#pragma once
// The "Sounds..." command: the desktop's sound settings, started without
// waiting. The command is an argument list kept under the program's
// settings key (value "Sound Panel", one argument a line, the program an
// absolute path); it is run directly, never through a shell, and nothing of
// it comes from the environment.

#include <string>
#include <vector>

namespace baromix {

// The configured command; the desktop's sound settings when none is set.
std::vector<std::string> SoundPanelCommand(const std::string& settingsKey);
// One argument a line; empty lines are kept out.
std::vector<std::string> SplitCommandLines(const std::string& text);
// Starts the command; a command that cannot be started shows the system
// error box with an empty context. False then.
bool StartSoundPanel(const std::string& settingsKey);

}  // namespace baromix
