/*
 * Joins the three parts as given; an empty name leaves two adjoining backslashes.
 */
#include "shared/registry/SettingsKeys.h"

namespace korvane {
inline namespace registry {

std::string SettingsKey(std::string_view programName) {
  return kProgramKeyPrefix + std::string(programName) + kSettingsLeaf;
}

}  // namespace registry
}  // namespace korvane
