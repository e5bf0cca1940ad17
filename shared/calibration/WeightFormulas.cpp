/*
 * Stateless arithmetic behind a weight reading: unit conversion, sheave geometry, gain and the
 * point table. LinearGain is FiniteGain with zero in place of the refusal. InterpolateTension
 * converts the two points it picks to lbf before fitting the line, so its result needs no further
 * conversion.
 */
#include "shared/calibration/WeightFormulas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "shared/calibration/TransducerKind.h"

namespace korvane {
inline namespace calibration {

double TensionToLbf(std::uint32_t unit, double tension) {
  switch (unit) {
    case kTensionN:
      return tension * 0.2248089431;
    case kTensionDaN:
      return tension * 2.248089431;
    case kTensionKN:
      return tension * 224.8089431;
    case kTensionMN:
      return tension * 224808.9431;
    default:
      return tension;
  }
}

double SheaveFactor(bool inlineFlag, double angleDegrees) {
  if (inlineFlag) {
    return 1.0;
  }
  const double theta = angleDegrees / 180.0 * 3.141592653589793;
  return std::cos(theta / 2) / (std::cos(theta) + 1);
}

std::optional<double> FiniteGain(double numerator, double fullScaleReading, double zeroReading) {
  // A zero span gives an infinity or, with a zero numerator, NaN; the finite test catches both
  // after the division.
  const double gain = numerator / (fullScaleReading - zeroReading);
  return std::isfinite(gain) ? std::optional<double>(gain) : std::nullopt;
}

double LinearGain(double numerator, double fullScaleReading, double zeroReading) {
  return FiniteGain(numerator, fullScaleReading, zeroReading).value_or(0.0);
}

double InterpolateTension(std::span<const MULTIPOINTS_T> points, std::uint32_t unit, double x) {
  const std::size_t n = points.size();
  std::size_t upper = n;
  if (x < points[0].dVoltage) {
    upper = 1;
  } else {
    for (std::size_t i = 1; i < n; ++i) {
      if (x <= points[i].dVoltage) {
        upper = i;
        break;
      }
    }
  }
  // Above the last point upper is still n, and this brings it back to the last segment. With
  // readings 1, 2 and 3, x = 0.5 uses the segment 1 to 2 and x = 5 the segment 2 to 3.
  upper = std::min(upper, n - 1);
  const MULTIPOINTS_T& low = points[upper - 1];
  const MULTIPOINTS_T& high = points[upper];
  const double dr = high.dVoltage - low.dVoltage;
  if (dr == 0.0) {
    return x;
  }
  const double highLbf = TensionToLbf(unit, high.dTension);
  const double slope = (highLbf - TensionToLbf(unit, low.dTension)) / dr;
  // Example: 0 lbf at 1 and 100 lbf at 3 give slope 50 and offset 100 - 3 * 50 = -50, so x = 2
  // gives 50 lbf.
  const double offset = highLbf - high.dVoltage * slope;
  return slope * x + offset;
}

}  // namespace calibration
}  // namespace korvane
