#pragma once
// The pressure program's own command ids (the shared ones are in
// gauges/framework/GaugeCommandIds.h).

namespace baromix {

enum BaromixCommand : int {
  kFont = 32773,
  kSounds = 32782,
  kSubGaugeToggle = 32792,
  kLogoSelect = 32796,
  kLogoScale = 32797,
  kPressureDiff = 32799,  // the gauge window's marker
  kResetMarker = 32800,
  kResetPosition = 32802,
  kGaugeStyle = 32803,
  kSelectTransducer = 32804,
  kUserLabel = 32805,
  kTransducerChanged = 32806,
  kAppearance = 32906,
  kExportCalibration = 32907,
  kImportCalibration = 32908,
};

}  // namespace baromix
