#pragma once
// Where each program keeps its settings in the settings store: the key
// "SOFTWARE\Vessikon\Korvane\<program>\Settings" (current user), where
// <program> is the program's application name with its instance number
// ("Heftor2", "Baromix3").

#include <string>
#include <string_view>

#include "platform/text/JoinText.h"

namespace korvane {
inline namespace registry {

inline constexpr char kProgramKeyPrefix[] = "SOFTWARE\\Vessikon\\Korvane\\";
inline constexpr char kSettingsLeaf[] = "\\Settings";

std::string SettingsKey(std::string_view programName);

// The logger's key, for constants.
inline constexpr auto kLoggerSettingsKey = platform::joinText(kProgramKeyPrefix, "Scrivo", kSettingsLeaf);

}  // namespace registry
}  // namespace korvane
