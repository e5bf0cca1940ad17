#pragma once
// A zone as a Windows peer describes it (TIME_ZONE_INFORMATION): the bias,
// the standard and daylight biases and the two SYSTEMTIME rules that start
// them. A name the Windows zone table does not know (a localised or custom
// one) still sets a zone: the system's zone database zone that keeps the
// same offsets and changes them at the same moments this year.

#include <cstdint>
#include <string>

namespace scrivo {

// A SYSTEMTIME as a zone rule: with year 0, "day" is the week of the month
// (1 to 4, 5 the last) and dayOfWeek its day (0 Sunday); otherwise a date.
// Month 0: no change.
struct ZoneRule {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t dayOfWeek = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
};

struct ZoneRules {
  std::int32_t bias = 0;  // minutes, UTC = local + bias
  ZoneRule standardDate;
  std::int32_t standardBias = 0;
  ZoneRule daylightDate;
  std::int32_t daylightBias = 0;
};

// The fixed-offset zone of the system's zone database for a whole-hour
// bias ("Etc/GMT+5" for 300 minutes); empty for any other bias.
std::string ZoneNameForBias(std::int32_t biasMinutes);

// The zone database's zone with these rules in `year`: the fixed "Etc/GMT+N"
// for a whole-hour zone without daylight saving, otherwise a region's zone,
// one that is a Windows zone's own region first. Empty when none has them.
std::string ZoneNameForRules(const ZoneRules& rules, int year);

}  // namespace scrivo
