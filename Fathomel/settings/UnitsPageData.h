#pragma once
// The display units and decimals, with the factors that turn metres, metres
// per minute and millimetres into shown values, and their labels.

#include <cstdint>
#include <string>

#include "platform/files/Archive.h"

namespace fathomel {

struct UnitsPageData {
  std::uint32_t m_nDepthUnit = 0;      // 0 metres, 1 feet
  std::uint32_t m_nSpeedUnit = 0;      // 0 m/min, 1 ft/hr, 2 ft/min, 3 m/hr
  std::uint32_t m_nOdometerUnit = 0;   // 0 kilometres, 1 miles
  std::uint32_t m_nThicknessUnit = 0;  // 0 millimetres, 1 inches
  std::int32_t m_nThicknessDecimals = 0;
  std::int32_t m_nDepthDecimals = 1;

  double GetDepthFactor() const;
  double GetDistanceFactor() const;
  double GetSpeedFactor() const;
  std::string GetDepthLabel() const;
  std::string GetDistanceLabel() const;
  std::string GetSpeedLabel() const;
  std::string GetThicknessLabel() const;

  // Imperial: m/min and ft/min become ft/min, the others ft/hr; metric: m/min
  // and ft/min become m/min, the others m/hr. Odometer and thickness follow.
  void SetImperial(bool imperial);
  void CycleDepthUnit() { m_nDepthUnit = m_nDepthUnit == 0 ? 1 : 0; }
  void CycleOdometerUnit() { m_nOdometerUnit = m_nOdometerUnit == 0 ? 1 : 0; }
  void CycleThicknessUnit() { m_nThicknessUnit = m_nThicknessUnit == 0 ? 1 : 0; }
  void CycleSpeedUnit() { m_nSpeedUnit = (m_nSpeedUnit + 1) % 4; }

  // Decimals come from files and dialogs: depth 1 to 3, thickness 0 to 3.
  void ClampDecimals();

  void WriteBody(platform::Archive& ar) const;
  void ReadBody(platform::Archive& ar);
};

}  // namespace fathomel
