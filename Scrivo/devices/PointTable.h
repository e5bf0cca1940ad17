#pragma once
// Piecewise-linear evaluation over a calibration table of points in
// increasing reading. Readings below the first point and above the last are
// extrapolated along the first and the last segment; a reading equal to an
// inner point's uses the segment that ends there. A segment of zero reading
// span passes the reading through unchanged.

#include <cstddef>
#include <optional>
#include <vector>

namespace scrivo {

// `reading(point)` and `value(point)` give a point's reading and its value in
// the output unit. nullopt for a table of fewer than two points.
template <class Point, class Reading, class Value>
std::optional<double> EvalPointTable(const std::vector<Point>& points, double x, Reading reading,
                                     Value value) {
  const std::size_t n = points.size();
  if (n < 2) {
    return std::nullopt;
  }
  std::size_t u = n;
  if (x < reading(points[0])) {
    u = 1;
  } else {
    for (std::size_t i = 1; i < n; ++i) {
      if (x <= reading(points[i])) {
        u = i;
        break;
      }
    }
  }
  u = u < n - 1 ? u : n - 1;
  const double dr = reading(points[u]) - reading(points[u - 1]);
  if (dr == 0.0) {
    return x;
  }
  const double upper = value(points[u]);
  const double slope = (upper - value(points[u - 1])) / dr;
  const double offset = upper - reading(points[u]) * slope;
  return slope * x + offset;
}

}  // namespace scrivo
