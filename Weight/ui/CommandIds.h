#pragma once
// The weight program's own command ids (the shared ones are in
// gauges/framework/GaugeCommandIds.h).

namespace heftor {

enum HeftorCommand : int {
  kSheaveAngle = 32783,
  kResetPosition = 32784,
  kWeightDiff = 32799,  // the gauge window's marker
  kSetMinMaxTension = 32802,
  kSelectLoadcell = 32803,
  kExportCalibration = 32805,
  kImportCalibration = 32806,
  kPreference = 32807,
  kTransducerChanged = 32809,
  kAppearance = 32908,
  kInlineTensionChanged = 33413,  // LoadPin only
};

}  // namespace heftor
