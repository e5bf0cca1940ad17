#pragma once
// The temperature program's window file ("Calorin.gauge"): where the window
// stands, its colours, the decimals and the display unit.

#include <cstdint>
#include <string>

#include "shared/files/GaugeFileFrame.h"
#include "shared/units/CTemperature.h"

namespace calorin {

struct CalorinGauge {
  std::int32_t left = 100;
  std::int32_t top = 100;
  std::int32_t width = 220;
  std::int32_t height = 180;
  std::uint32_t textColor = 0x000000;        // 0x00BBGGRR
  std::uint32_t backgroundColor = 0xFFFFFF;  // 0x00BBGGRR
  std::int32_t decimals = 2;
  std::int32_t displayUnit = korvane::CTemperature::kCelsius;
  std::string name;  // as read; written as "Factory gauge"

  bool operator==(const CalorinGauge&) const = default;
};

class TemperatureGaugeFile {
 public:
  static constexpr const char* kMagic = "KORVANE_CALORIN_GAUGE";

  // Missing: the defaults apply, nothing is written; WrongMagic: "It is not a
  // calorin gauge file!" was shown, the window stays where it is; Damaged: a
  // message named the file, the values are left as they were.
  using ReadResult = korvane::GaugeFileFrame::ReadResult;

  // Fills `gauge` only on Read.
  static ReadResult Read(const std::string& path, CalorinGauge& gauge);
  // Creates the file's folder when missing and replaces the file atomically.
  static bool Write(const std::string& path, const CalorinGauge& gauge);
};

}  // namespace calorin
