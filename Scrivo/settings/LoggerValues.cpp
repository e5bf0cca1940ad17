/*
 * Reads and writes the logger's named string values under its key in the current user's registry,
 * and works out the data folder from the stored setting.
 */
#include "Scrivo/settings/LoggerValues.h"

#include <filesystem>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/ORegistry.h"
#include "Scrivo/settings/PathFiles.h"
#include "platform/files/WindowsPath.h"

namespace scrivo {

bool SetLoggerValue(const std::string& name, const std::string& value) {
  ORegistry registry(platform::HKEY_CURRENT_USER);
  return registry.CreateKey(CScrivo3App::kRegistryKey) && registry.SetString(name, value);
}

std::optional<std::string> QueryLoggerValue(const std::string& name) {
  ORegistry registry(platform::HKEY_CURRENT_USER);
  std::string value;
  // A key that cannot be opened and a value that cannot be read both give nullopt, so callers
  // cannot tell them apart.
  if (!registry.CreateKey(CScrivo3App::kRegistryKey) || !registry.QueryString(name, value))
    return std::nullopt;
  return value;
}

std::string GetDataFolder() {
  std::string folder = ReadDataFilePath();
  if (folder == kDefaultDataFolder) SetLoggerValue(kDataFileValue, folder);
  // A relative folder is taken from the current directory as a path, never by entering it.
  const std::filesystem::path native = platform::nativePath(folder);
  if (native.is_relative())
    folder = platform::storedPath(std::filesystem::absolute(native).lexically_normal());
  // Callers can append a file name directly: "C:\Data" comes back as "C:\Data\", and an empty
  // folder as "\".
  if (folder.empty() || folder.back() != '\\') folder += "\\";
  return folder;
}

}  // namespace scrivo
