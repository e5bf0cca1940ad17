#pragma once
// One scale the round gauge can show: range, unit, alarm and multiplier,
// under a name such as "20000 LBF". The dial geometry (start, stop and the
// division counts) comes from a style and is not part of the record.

#include <cstdint>
#include <string>

#include "gauges/framework/records/GaugeUnits.h"
#include "platform/files/Archive.h"

namespace gauges {
inline namespace records {

struct GAUGESTYLE_T;

class OGauge {
 public:
  std::int32_t lowerLimit = 0;
  std::int32_t upperLimit = 20000;
  float startFrom = 6.0f;
  float stopAt = 6.0f;
  std::uint32_t majorDiv = 10;
  std::uint32_t mediumDiv = 2;
  std::uint32_t minorDiv = 5;
  std::uint32_t numberDiv = 10;
  std::int32_t unitIndex = 0;
  float alarmValue = 0.0f;
  std::int32_t alarmEnabled = 0;
  std::string name;  // at most 49 characters
  std::uint32_t multiplier = 1;

  // Stores or loads the record. A unit word outside the program's table loads as 0.
  void Serialize(platform::Archive& ar, const GaugeUnits& units);
  // Copies the style's start, stop and division counts.
  void ApplyStyle(const GAUGESTYLE_T& style);

  // A built-in gauge: limits 0 and `upper`, start and stop 6.0, divisions
  // 10 / 2 / `minorDiv` / 10, the first unit, alarm off, multiplier 1, named
  // "<upper> <unit>".
  static OGauge BuiltIn(const GaugeUnits& units, std::int32_t upper, std::uint32_t minorDiv = 5);

  // The unit helpers; the base unit is the program's (lbf for the weight program).
  static std::string GetUnitName(const GaugeUnits& units, int index) { return units.GetUnitName(index); }
  static double UnitToLbf(const GaugeUnits& units, double value, int index) {
    return units.UnitToBase(value, index);
  }
  static double LbfToUnit(const GaugeUnits& units, double value, int index) {
    return units.BaseToUnit(value, index);
  }

  bool operator==(const OGauge&) const = default;

  static constexpr std::uint32_t kVersion = 2;
};

}  // namespace records
}  // namespace gauges
