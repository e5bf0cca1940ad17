#pragma once
// The channels, time samples and coefficient folder of a quartz
// (two-frequency) pressure transducer. The pressure calibration file does not
// hold them: the pressure program keeps them under its settings key
// (shared/registry/SettingsKeys.h, in the current user's hive), and the
// logger's pressure device reads them from there for the program that owns
// its channel, so both load the same coefficient file on the same inputs.

#include <cstdint>
#include <string>

namespace korvane {
inline namespace calibration {

struct QuartzInputs {
  static constexpr const char* kPressureChannelValue = "Pressure Chn";
  static constexpr const char* kTemperatureChannelValue = "Temperature Chn";
  static constexpr const char* kPressureTimeSampleValue = "Pressure TimeSample";
  static constexpr const char* kTemperatureTimeSampleValue = "Temperature TimeSample";
  static constexpr const char* kFolderValue = "Quartzdyne Folder";

  std::int32_t nPressureChannel = 3;
  double dPressureTimeSample = 1.0;  // seconds
  std::int32_t nTemperatureChannel = 4;
  double dTemperatureTimeSample = 1.0;
  std::string strFolder;  // stored form with its trailing backslash; empty: the default folder

  // The values the pressure program keeps for `programName` (channels as
  // DWORDs, time samples as the wrapper's doubles, the folder as a string);
  // each value that is missing keeps its default. Read-only: nothing is
  // created or written.
  static QuartzInputs Read(const std::string& programName);
  // Keeps all five for `programName`; false when the settings cannot be written.
  bool Write(const std::string& programName) const;
};

}  // namespace calibration
}  // namespace korvane
