/*
 * Builds the sound settings command from a stored value or the built-in default and launches it.
 * The first entry is the program and the rest are its arguments.
 */
#include "Pressure/SoundPanel.h"

#include <cerrno>
#include <sstream>

#include "platform/process/Launcher.h"
#include "shared/errors/ReportSystemError.h"
#include "shared/registry/ORegistry.h"

namespace baromix {

namespace {

constexpr const char* kValueName = "Sound Panel";
constexpr const char* kDefaultCommand = "/usr/bin/gnome-control-center\nsound";

}  // namespace

std::vector<std::string> SplitCommandLines(const std::string& text) {
  std::vector<std::string> arguments;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // getline keeps the '\r' of a CRLF line end, which would otherwise become part of the
    // argument.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.empty()) {
      arguments.push_back(line);
    }
  }
  return arguments;
}

std::vector<std::string> SoundPanelCommand(const std::string& settingsKey) {
  korvane::ORegistry settings(platform::HKEY_CURRENT_USER, settingsKey, true, false);
  std::string text;
  // A value holding only empty lines counts as unset. The result therefore has at least one entry,
  // which StartSoundPanel needs for front().
  if (!settings.QueryStringQuiet(kValueName, text) || SplitCommandLines(text).empty()) {
    text = kDefaultCommand;
  }
  return SplitCommandLines(text);
}

bool StartSoundPanel(const std::string& settingsKey) {
  std::vector<std::string> command = SoundPanelCommand(settingsKey);
  const std::string program = command.front();
  command.erase(command.begin());
  // Cleared so that an older error is not reported; if the launch fails without setting errno,
  // ENOENT is shown.
  errno = 0;
  if (!platform::launchProgram(program, command)) {
    korvane::ReportSystemError(errno != 0 ? errno : ENOENT, __FILE__, __LINE__, "");
    return false;
  }
  return true;
}

}  // namespace baromix
