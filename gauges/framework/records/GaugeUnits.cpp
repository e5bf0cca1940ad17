/*
 * Converts gauge values between a program's base unit and the unit a gauge picks, with one table
 * row per unit and row 0 as the base itself.
 */
#include "gauges/framework/records/GaugeUnits.h"

namespace gauges {
inline namespace records {

std::string GaugeUnits::GetUnitName(int index) const {
  return isValid(index) ? units_[static_cast<std::size_t>(index)].name : std::string();
}

// The factor goes in before the divisor: 2 kN gives 2 x 224.80894310024115 / 1 = 449.6178862004823
// lbf.
double GaugeUnits::UnitToBase(double value, int index) const {
  if (!isValid(index)) {
    return value;
  }
  const GaugeUnit& unit = units_[static_cast<std::size_t>(index)];
  return value * unit.toBaseMultiplier / unit.toBaseDivisor;
}

double GaugeUnits::BaseToUnit(double value, int index) const {
  if (!isValid(index)) {
    return value;
  }
  return value * units_[static_cast<std::size_t>(index)].fromBaseMultiplier;
}

// Gauge records store the row number, so reordering rows would change the unit of saved gauges.
const GaugeUnits& GaugeUnits::Weight() {
  static const GaugeUnits units({
      {"LBF", 1.0, 1.0, 1.0},
      {"N", 1.0, 4.44822161525, 4.44822161525},
      {"daN", 2.2480894310024118, 1.0, 0.444822161525},
      {"kN", 224.80894310024115, 1.0, 0.00444822161525},
      {"MN", 224808.94310024116, 1.0, 4.4482216152499994e-06},
  });
  return units;
}

const GaugeUnits& GaugeUnits::Pressure() {
  static const GaugeUnits units({
      {"PSI", 1.0, 1.0, 1.0},
      {"kPa", 1.0, 6.89475729, 6.89475729},
      {"Bar", 14.503773779685869, 1.0, 0.0689475729},
      {"MPa", 145.0377377968587, 1.0, 0.00689475729},
  });
  return units;
}

}  // namespace records
}  // namespace gauges
