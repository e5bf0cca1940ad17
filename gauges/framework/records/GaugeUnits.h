#pragma once
// The units a gauge program shows its quantity in. Values are held in the
// program's base unit (lbf in the weight program, psi in the pressure
// program); a gauge's unit index picks one row of its program's table.

#include <string>
#include <vector>

namespace gauges {
inline namespace records {

struct GaugeUnit {
  std::string name;
  // unit -> base: value * toBaseMultiplier / toBaseDivisor (a plain division
  // where the program divides, so results match to the last bit)
  double toBaseMultiplier = 1.0;
  double toBaseDivisor = 1.0;
  // base -> unit: value * fromBaseMultiplier
  double fromBaseMultiplier = 1.0;
};

class GaugeUnits {
 public:
  explicit GaugeUnits(std::vector<GaugeUnit> units) : units_(std::move(units)) {}

  bool isValid(int index) const { return index >= 0 && index < count(); }
  int count() const { return static_cast<int>(units_.size()); }
  // Empty for an index outside the table.
  std::string GetUnitName(int index) const;
  // An index outside the table leaves the value unchanged.
  double UnitToBase(double value, int index) const;
  double BaseToUnit(double value, int index) const;

  // The weight program's units (0 LBF, 1 N, 2 daN, 3 kN, 4 MN).
  static const GaugeUnits& Weight();
  // The pressure program's units (0 PSI, 1 kPa, 2 Bar, 3 MPa).
  static const GaugeUnits& Pressure();

 private:
  std::vector<GaugeUnit> units_;
};

}  // namespace records
}  // namespace gauges
