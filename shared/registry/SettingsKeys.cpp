#include "shared/registry/SettingsKeys.h"

namespace korvane {

std::string SettingsKey(std::string_view programName) {
  return kProgramKeyPrefix + std::string(programName) + kSettingsLeaf;
}

}  // namespace korvane
