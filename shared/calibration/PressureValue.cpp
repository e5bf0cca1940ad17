/*
 * Computes pressure in psi by line, table or quartz polynomial. Table pressures are converted on
 * each call, whereas PressureLine holds a gain already in psi, so the fallback needs no unit.
 */
#include "shared/calibration/PressureValue.h"

#include <algorithm>
#include <cmath>

namespace korvane {
inline namespace calibration {

double PressureToPsi(double value, std::int32_t unit) {
  switch (unit) {
    case kPressureKPa:
      return value * 0.1450377377;
    case kPressureBar:
      return value * 14.50377377;
    case kPressureMPa:
      return value * 145.0377377;
    default:
      return value;
  }
}

bool PressureLine::FromSettings(const TransducerSettings& settings, PressureLine& line) {
  const double span = settings.dFullScaleVoltage - settings.dZeroVoltage;
  // Dividing before the test relies on floating-point division by zero giving an infinity or NaN,
  // which is then refused. From 0.5 to 4.5 V at 1000 psi the gain is 250.
  const double gain = PressureToPsi(settings.dFullScalePressure, settings.nPressureUnit) / span;
  if (span == 0.0 || !std::isfinite(gain) || !std::isfinite(settings.dZeroVoltage)) {
    return false;
  }
  line = PressureLine{settings.dZeroVoltage, gain};
  return true;
}

double MultipointPressure(const std::vector<PRESSMULTIPOINTS_T>& points, std::int32_t unit, double x,
                          const PressureLine& fallback) {
  const std::size_t count = points.size();
  if (count < 2) {
    return fallback.Value(x);
  }
  std::size_t upper = 1;
  // With points at 1, 2 and 3 V, x = 2 gives upper 1. At x = 5 no point matches, so upper stays 3
  // and is cut to 2 below.
  if (!(points[0].dVoltage > x)) {
    upper = count;
    for (std::size_t k = 1; k < count; ++k) {
      if (points[k].dVoltage >= x) {
        upper = k;
        break;
      }
    }
  }
  upper = std::min(upper, count - 1);
  const PRESSMULTIPOINTS_T& high = points[upper];
  const PRESSMULTIPOINTS_T& low = points[upper - 1];
  const double span = high.dVoltage - low.dVoltage;
  if (span == 0.0) {
    return x;
  }
  const double highPsi = PressureToPsi(high.dPressure, unit);
  const double slope = (highPsi - PressureToPsi(low.dPressure, unit)) / span;
  // Line through the upper point: from 0 psi at 1 V to 100 psi at 3 V, x = 2 gives 50 x 2 - 50 =
  // 50.
  return slope * x + (highPsi - high.dVoltage * slope);
}

double QuartzdynePressure(const QuartzdyneCoefficients& c, double p, double t) {
  if (!c.HasCoefficients()) {
    return 0.0;
  }
  const double x = (p - c.nPressOffset) * c.dPressScale;
  const double y = (t - c.nTempOffset) * c.dTempScale;
  double result = 0.0;
  for (int i = c.nPressOrder; i >= 0; --i) {
    // Each row is a polynomial in y and becomes the coefficient of one power of x, starting from
    // the highest.
    double row = c.Coefficient(i, c.nTempOrder);
    for (int j = c.nTempOrder - 1; j >= 0; --j) {
      row = row * y + c.Coefficient(i, j);
    }
    result = result * x + row;
  }
  return result;
}

}  // namespace calibration
}  // namespace korvane
