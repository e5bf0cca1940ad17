/*
 * Adds the two temperature units to CDataAttribute, with conversions chosen by unit id.
 */
#pragma once
// Temperature; base unit degrees Celsius.

#include "shared/units/CDataAttribute.h"

namespace korvane {
inline namespace units {

class CTemperature : public CDataAttribute {
 public:
  // These values identify the units in SetUnit and both conversions; list positions are separate
  // and start at 0.
  static constexpr std::uint32_t kCelsius = 51;
  static constexpr std::uint32_t kFahrenheit = 52;

  CTemperature();
  explicit CTemperature(std::string name);

  double FromBase(std::uint32_t unitId, double value) const override;
  double ToBase(std::uint32_t unitId, double value) const override;

 private:
  void InitUnits();
};

}  // namespace units
}  // namespace korvane
