#pragma once
// The depth alarm list (metres, ascending), the speed limit in its own unit
// and the two switches.

#include <cstdint>
#include <vector>

#include "platform/files/Archive.h"

namespace fathomel {

struct AlarmsPageData {
  // Section versions: 1 without the speed unit; 2 stores it behind the list.
  static constexpr std::uint32_t kVersion = 2;

  std::uint32_t m_bDepthAlarm = 0;
  std::uint32_t m_bSpeedAlarm = 0;
  std::int32_t m_nDepthUnit = -1;  // 0 metres, 1 feet (the list stays in metres)
  std::int32_t m_nSpeedUnit = -1;  // 0 m/min, 1 ft/hr, 2 ft/min; -1 unset (m/min)
  double m_dSpeedLimit = 0;        // in the speed unit
  std::vector<double> m_aryDepths;

  static AlarmsPageData Defaults();

  bool GetDepthAlarms(std::vector<double>& depths) const;
  // The limit in metres per minute.
  bool GetSpeedAlarm(double& limit) const;

  void WriteBody(platform::Archive& ar) const;
  void ReadBody(platform::Archive& ar, std::uint32_t version);
};

}  // namespace fathomel
