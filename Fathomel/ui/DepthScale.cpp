#include "Fathomel/ui/DepthScale.h"

#include <cmath>

namespace fathomel {

int ScaleStep(int extentHeight, int unit) {
  const int steps[2][3] = {{5, 10, 25}, {20, 50, 100}};
  const int k = extentHeight <= 5000 ? 0 : extentHeight <= 10000 ? 1 : 2;
  return steps[unit == 1 ? 1 : 0][k];
}

std::vector<ScaleMark> ScaleMarks(double topMetres, int extentHeight, int unit) {
  const int step = ScaleStep(extentHeight, unit);
  const double t = unit == 1 ? topMetres / 0.3048 : topMetres;
  const double units = unit == 1 ? 30.48 : 100.0;
  double v = std::trunc(t / step) * step;
  if (t > v) v += step;
  const int spacing = static_cast<int>(step * units);
  std::vector<ScaleMark> marks;
  if (spacing <= 0) return marks;
  for (int y = static_cast<int>((v - t) * units); y <= extentHeight; y += spacing, v += step) {
    marks.push_back({static_cast<int>(v), y});
  }
  return marks;
}

}  // namespace fathomel
