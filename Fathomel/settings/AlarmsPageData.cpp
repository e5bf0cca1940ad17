/*
 * Holds the alarm settings and moves them to and from an archive section. The getters return the
 * switch and fill the list or the limit through the argument, so a caller gets the value even
 * while its alarm is off.
 */
#include "Fathomel/settings/AlarmsPageData.h"

#include "Fathomel/settings/DepthUnits.h"

namespace fathomel {

AlarmsPageData AlarmsPageData::Defaults() {
  AlarmsPageData d;
  d.m_nDepthUnit = 0;
  d.m_nSpeedUnit = 0;
  return d;
}

bool AlarmsPageData::GetDepthAlarms(std::vector<double>& depths) const {
  depths = m_aryDepths;
  return m_bDepthAlarm == 1;
}

bool AlarmsPageData::GetSpeedAlarm(double& limit) const {
  switch (m_nSpeedUnit) {
    case 1:
      // One ft/hr is 0.3048 / 60 = 0.00508 m/min, so a limit of 1000 ft/hr gives 5.08.
      limit = m_dSpeedLimit * 0.00508;
      break;
    case 2:
      limit = m_dSpeedLimit * kMetresPerFoot;
      break;
    default:
      limit = m_dSpeedLimit;
  }
  return m_bSpeedAlarm == 1;
}

void AlarmsPageData::WriteBody(platform::Archive& ar) const {
  ar << m_bDepthAlarm << m_bSpeedAlarm << m_nDepthUnit << m_dSpeedLimit
     << static_cast<std::uint32_t>(m_aryDepths.size());
  for (double depth : m_aryDepths) ar << depth;
  ar << m_nSpeedUnit;
}

void AlarmsPageData::ReadBody(platform::Archive& ar, std::uint32_t version) {
  ar >> m_bDepthAlarm >> m_bSpeedAlarm >> m_nDepthUnit >> m_dSpeedLimit;
  const auto count = ar.read<std::uint32_t>();
  ar.requireItems(count, sizeof(double));
  m_aryDepths.resize(count);
  for (double& depth : m_aryDepths) ar >> depth;
  // Version 1 did not keep the limit's unit: the limit reads as metres per minute.
  m_nSpeedUnit = version >= 2 ? ar.read<std::int32_t>() : -1;
  // Without depths there is nothing to alarm at, so the stored switch is overridden.
  if (m_aryDepths.empty()) m_bDepthAlarm = 0;
}

}  // namespace fathomel
