#include "Scrivo/settings/LoggerValues.h"

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/ORegistry.h"
#include "Scrivo/settings/PathFiles.h"

namespace scrivo {

bool SetLoggerValue(const std::string& name, const std::string& value) {
  ORegistry registry(platform::HKEY_CURRENT_USER);
  return registry.CreateKey(CScrivo3App::kRegistryKey) && registry.SetString(name, value);
}

std::optional<std::string> QueryLoggerValue(const std::string& name) {
  ORegistry registry(platform::HKEY_CURRENT_USER);
  std::string value;
  if (!registry.CreateKey(CScrivo3App::kRegistryKey) || !registry.QueryString(name, value))
    return std::nullopt;
  return value;
}

std::string GetDataFolder() {
  std::string folder = ReadDataFilePath();
  if (folder == kDefaultDataFolder) SetLoggerValue(kDataFileValue, folder);
  return folder + "\\";
}

}  // namespace scrivo
