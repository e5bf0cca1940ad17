/*
 * Loads and saves the quartz input settings in the current user's registry. Read starts from the
 * default members and overlays what it finds; Write puts the same values back. Both build the key
 * from the program name, so they must be given the same one to meet.
 */
#include "shared/calibration/QuartzInputs.h"

#include "shared/registry/ORegistry.h"
#include "shared/registry/SettingsKeys.h"

namespace korvane {
inline namespace calibration {

QuartzInputs QuartzInputs::Read(const std::string& programName) {
  QuartzInputs inputs;
  ORegistry settings(platform::HKEY_CURRENT_USER, SettingsKey(programName), true);
  std::uint32_t channel = 0;
  // A channel that cannot be read keeps its default.
  if (settings.QueryDWord(kPressureChannelValue, channel)) {
    inputs.nPressureChannel = static_cast<std::int32_t>(channel);
  }
  channel = 0;
  if (settings.QueryDWord(kTemperatureChannelValue, channel)) {
    inputs.nTemperatureChannel = static_cast<std::int32_t>(channel);
  }
  settings.QueryDouble(kPressureTimeSampleValue, inputs.dPressureTimeSample);
  settings.QueryDouble(kTemperatureTimeSampleValue, inputs.dTemperatureTimeSample);
  settings.QueryStringQuiet(kFolderValue, inputs.strFolder);
  return inputs;
}

bool QuartzInputs::Write(const std::string& programName) const {
  ORegistry settings(platform::HKEY_CURRENT_USER, SettingsKey(programName));
  // The chain stops at the first failed write: values before it stay written and later ones are
  // not tried. A channel of -1 is stored as 4294967295 and reads back as -1.
  return settings.SetDWord(kPressureChannelValue, static_cast<std::uint32_t>(nPressureChannel)) &&
         settings.SetDWord(kTemperatureChannelValue, static_cast<std::uint32_t>(nTemperatureChannel)) &&
         settings.SetDouble(kPressureTimeSampleValue, dPressureTimeSample) &&
         settings.SetDouble(kTemperatureTimeSampleValue, dTemperatureTimeSample) &&
         settings.SetString(kFolderValue, strFolder);
}

}  // namespace calibration
}  // namespace korvane
