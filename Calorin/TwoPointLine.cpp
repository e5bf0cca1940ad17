/*
 * Converts both calibration temperatures to degC, then derives the slope and offset of the line
 * through the two points.
 */
#include "Calorin/TwoPointLine.h"

#include "shared/units/CTemperature.h"

namespace calorin {

std::optional<TwoPointLine> ComputeTwoPointLine(double lowVolts, double highVolts, double lowTemperature,
                                                double highTemperature, std::uint32_t temperatureUnit) {
  // Has to come before the equality test, which would otherwise refuse this pair.
  if (lowVolts == 0.0 && highVolts == 0.0) {
    return TwoPointLine{};
  }
  if (lowVolts == highVolts) {
    return std::nullopt;
  }
  const korvane::CTemperature temperature;
  const double low = temperature.ToBase(temperatureUnit, lowTemperature);
  const double high = temperature.ToBase(temperatureUnit, highTemperature);
  TwoPointLine line;
  line.slope = (high - low) / (highVolts - lowVolts);
  // The temperature at 0 V: 10 degC at 1 V with slope 20 gives 10 - 20 * 1 = -10.
  line.offset = low - line.slope * lowVolts;
  return line;
}

}  // namespace calorin
