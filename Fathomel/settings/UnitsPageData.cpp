/*
 * Supplies the factors and labels for showing metric values in the chosen units. A value in metres
 * or metres per minute is multiplied by its factor, and the label getter tests the same unit
 * field, so both must change together when a unit is added. Unit numbers without a case count as
 * metric.
 */
#include "Fathomel/settings/UnitsPageData.h"

#include <algorithm>

#include "Fathomel/settings/DepthUnits.h"

namespace fathomel {

double UnitsPageData::GetDepthFactor() const { return m_nDepthUnit == 1 ? kFeetPerMetre : 1.0; }

double UnitsPageData::GetDistanceFactor() const { return m_nOdometerUnit == 1 ? 0.00062137 : 0.001; }

double UnitsPageData::GetSpeedFactor() const {
  switch (m_nSpeedUnit) {
    case 1:
      // Feet per hour from metres per minute: 60 / 0.3048, so 10 m/min shows as about 1968.5.
      return 196.85039370078738;
    case 2:
      return kFeetPerMetre;
    case 3:
      return 60.0;
    default:
      return 1.0;
  }
}

std::string UnitsPageData::GetDepthLabel() const { return m_nDepthUnit == 1 ? "ft" : "m"; }

std::string UnitsPageData::GetDistanceLabel() const { return m_nOdometerUnit == 1 ? "mile" : "km"; }

std::string UnitsPageData::GetSpeedLabel() const {
  switch (m_nSpeedUnit) {
    case 1:
      return "ft/hr";
    case 2:
      return "ft/min";
    case 3:
      return "m/hr";
    default:
      return "m/min";
  }
}

std::string UnitsPageData::GetThicknessLabel() const { return m_nThicknessUnit != 0 ? "inch" : "mm"; }

// Keeps the time base while changing the length unit: m/hr (3) becomes ft/hr (1), m/min (0)
// becomes ft/min (2). The depth unit is left alone.
void UnitsPageData::SetImperial(bool imperial) {
  const bool perMinute = m_nSpeedUnit == 0 || m_nSpeedUnit == 2;
  if (imperial) {
    m_nSpeedUnit = perMinute ? 2 : 1;
  } else {
    m_nSpeedUnit = perMinute ? 0 : 3;
  }
  m_nOdometerUnit = imperial ? 1 : 0;
  m_nThicknessUnit = imperial ? 1 : 0;
}

void UnitsPageData::ClampDecimals() {
  m_nDepthDecimals = std::clamp(m_nDepthDecimals, 1, 3);
  m_nThicknessDecimals = std::clamp(m_nThicknessDecimals, 0, 3);
}

void UnitsPageData::WriteBody(platform::Archive& ar) const {
  ar << m_nDepthUnit << m_nSpeedUnit << m_nOdometerUnit << m_nThicknessUnit << m_nThicknessDecimals
     << m_nDepthDecimals;
}

void UnitsPageData::ReadBody(platform::Archive& ar) {
  ar >> m_nDepthUnit >> m_nSpeedUnit >> m_nOdometerUnit >> m_nThicknessUnit >> m_nThicknessDecimals >>
      m_nDepthDecimals;
  // Stored decimals can be any integer; a depth value of 9 becomes 3, and 0 becomes 1.
  ClampDecimals();
}

}  // namespace fathomel
