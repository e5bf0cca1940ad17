/*
 * Inserts before the first greater voltage, which needs a sorted table: 2 V into 1, 2, 3 lands at
 * index 2.
 */
#include "shared/calibration/PointTable.h"

#include <algorithm>

namespace korvane {
inline namespace calibration {

void InsertPointByVoltage(std::vector<MULTIPOINTS_T>& points, const MULTIPOINTS_T& point) {
  const auto greater = std::find_if(points.begin(), points.end(),
                                    [&](const MULTIPOINTS_T& p) { return p.dVoltage > point.dVoltage; });
  points.insert(greater, point);
}

}  // namespace calibration
}  // namespace korvane
