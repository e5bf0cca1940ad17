/*
 * Converts between Celsius and Fahrenheit, which needs an offset as well as a factor.
 */
#include "shared/units/CTemperature.h"

#include <utility>

namespace korvane {
inline namespace units {

CTemperature::CTemperature() : CTemperature(std::string("Temperature")) {}

CTemperature::CTemperature(std::string name) : CDataAttribute(std::move(name)) { InitUnits(); }

void CTemperature::InitUnits() {
  // The degree sign and the letter are separate literals because a hex escape takes in as many hex
  // digits as follow, and C and F are hex digits.
  CDataAttribute::InitUnits({{"\xB0"
                              "C",
                              kCelsius},
                             {"\xB0"
                              "F",
                              kFahrenheit}},
                            0, 50);
}

double CTemperature::FromBase(std::uint32_t unitId, double value) const {
  // Scales before adding the offset: 100 becomes 180 + 32 = 212. Other ids return the value
  // unchanged.
  return unitId == kFahrenheit ? value * 9.0 / 5.0 + 32.0 : value;
}

double CTemperature::ToBase(std::uint32_t unitId, double value) const {
  // Undoes the steps in reverse, so 212 becomes 180 * 5 / 9 = 100.
  return unitId == kFahrenheit ? (value - 32.0) * 5.0 / 9.0 : value;
}

}  // namespace units
}  // namespace korvane
