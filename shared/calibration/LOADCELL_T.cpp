/*
 * Takes the difference of the two voltages first, so one finite test covers both: 2.25 - 0.517 =
 * 1.733 passes.
 */
#include "shared/calibration/LOADCELL_T.h"

#include <cmath>

namespace korvane {
inline namespace calibration {

bool HasUsableSpan(const LOADCELL_T& settings) {
  double span = settings.dFullScaleVoltage - settings.dZeroVoltage;
  return std::isfinite(span) && span != 0.0 && std::isfinite(settings.dFullScaleTension);
}

}  // namespace calibration
}  // namespace korvane
