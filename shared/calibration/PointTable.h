#pragma once
// The order of a transducer's point table: by voltage, a new point going
// after every point of equal or smaller voltage.

#include <vector>

#include "shared/calibration/MULTIPOINTS_T.h"

namespace korvane {
inline namespace calibration {

void InsertPointByVoltage(std::vector<MULTIPOINTS_T>& points, const MULTIPOINTS_T& point);

}  // namespace calibration
}  // namespace korvane
