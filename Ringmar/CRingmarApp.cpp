/*
 * Builds the settings path from kAppName through the suite's shared helper.
 */
#include "Ringmar/CRingmarApp.h"

#include "shared/registry/SettingsKeys.h"

namespace ringmar {

std::string CRingmarApp::SettingsKey() { return korvane::SettingsKey(kAppName); }

}  // namespace ringmar
