/*
 * Converts times between seconds and the listed units with one factor per unit. Both directions
 * share the same helper, so a new unit needs an id, a factor there and an entry in InitUnits.
 */
#include "shared/units/CElapsedTime.h"

#include <utility>

namespace korvane {
inline namespace units {

namespace {

// Seconds in one unit; 0 for an id the class does not list.
double secondsPerUnit(std::uint32_t id) {
  switch (id) {
    case CElapsedTime::kSec:
      return 1.0;
    case CElapsedTime::kMin:
      return 60.0;
    case CElapsedTime::kHr:
      return 3600.0;
    case CElapsedTime::kDay:
      return 86400.0;
    default:
      return 0.0;
  }
}

}  // namespace

CElapsedTime::CElapsedTime() : CElapsedTime(std::string("Time")) {}

CElapsedTime::CElapsedTime(std::string name) : CDataAttribute(std::move(name)) { InitUnits(); }

void CElapsedTime::InitUnits() {
  // The base call must be qualified because this class's InitUnits hides it. Index 0 makes seconds
  // current.
  CDataAttribute::InitUnits({{"sec", kSec}, {"min", kMin}, {"hr", kHr}, {"day", kDay}}, 0, 64);
}

double CElapsedTime::FromBase(std::uint32_t unitId, double value) const {
  const double seconds = secondsPerUnit(unitId);
  // The test for 0 avoids a division by zero and returns the value as it is for an unlisted id.
  // For example, 5400 s in minutes is 5400 / 60 = 90.
  return seconds == 0.0 ? value : value / seconds;
}

double CElapsedTime::ToBase(std::uint32_t unitId, double value) const {
  const double seconds = secondsPerUnit(unitId);
  return seconds == 0.0 ? value : value * seconds;
}

}  // namespace units
}  // namespace korvane
