#pragma once
// The flow meter's window file ("Rivulon.gauge", strings wide): where the
// window stands, whether it stays on top, the decimals and the display units.

#include <cstdint>
#include <string>

#include "shared/files/GaugeFileFrame.h"
#include "shared/units/CElapsedTime.h"
#include "shared/units/CVolume.h"

namespace rivulon {

struct FlowGauge {
  std::int32_t left = 100;
  std::int32_t top = 100;
  std::int32_t width = 300;
  std::int32_t height = 250;
  std::int32_t alwaysOnTop = 0;
  std::int32_t flowDecimals = 3;
  std::int32_t volumeDecimals = 3;
  std::int32_t volumeUnit = korvane::CVolume::kCubicMetre;
  std::int32_t timeUnit = korvane::CElapsedTime::kSec;  // of the rate
  std::int32_t rateVolumeUnit = korvane::CVolume::kCubicMetre;
  std::string name;  // as read; written as "Factory gauge"

  bool operator==(const FlowGauge&) const = default;
};

class FlowGaugeFile {
 public:
  static constexpr const char* kMagic = "KORVANE_FLOW_GAUGE";
  using ReadResult = korvane::GaugeFileFrame::ReadResult;

  // Fills `gauge` only on Read; a damaged or foreign file is left as it is.
  static ReadResult Read(const std::string& path, FlowGauge& gauge);
  static bool Write(const std::string& path, const FlowGauge& gauge);
};

}  // namespace rivulon
