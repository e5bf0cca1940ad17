/*
 * Turns the depth-track window's height into round scale steps and marks, and sizes and moves the
 * speed chevrons. ScaleMarks takes its step from ScaleStep, and the geometry from Chevrons bounds
 * ChevronMotion. A unit other than 1 counts as metres.
 */
#include "Fathomel/ui/DepthScale.h"

#include <algorithm>
#include <cmath>

#include "Fathomel/settings/DepthUnits.h"

namespace fathomel {

int ScaleStep(int extentHeight, int unit) {
  const int steps[2][3] = {{5, 10, 25}, {20, 50, 100}};
  const int k = extentHeight <= 5000 ? 0 : extentHeight <= 10000 ? 1 : 2;
  return steps[unit == 1 ? 1 : 0][k];
}

std::vector<ScaleMark> ScaleMarks(double topMetres, int extentHeight, int unit) {
  const int step = ScaleStep(extentHeight, unit);
  const double t = unit == 1 ? topMetres / kMetresPerFoot : topMetres;
  const double units = unit == 1 ? 30.48 : 100.0;
  double v = std::trunc(t / step) * step;
  // trunc rounds toward zero, so a positive top between two multiples needs one more step, while a
  // negative one already lands below the top. With step 5 in metres, 12.5 gives 15 at y 250 and
  // -12.5 gives -10 at y 250.
  if (t > v) v += step;
  const int spacing = static_cast<int>(step * units);
  std::vector<ScaleMark> marks;
  if (spacing <= 0) return marks;
  for (int y = static_cast<int>((v - t) * units); y <= extentHeight; y += spacing, v += step) {
    marks.push_back({static_cast<int>(v), y});
  }
  return marks;
}

ChevronGeometry Chevrons(int clientWidth, int clientHeight, int extentHeight) {
  const int width = std::max(clientWidth, 1);
  const int height = std::max(clientHeight, 1);
  const int m = std::min(static_cast<int>(0.1 * clientWidth), kChevronPixels);
  ChevronGeometry g;
  g.mx = std::max(2, m * 100 / width / 2 * 2);
  g.my = static_cast<int>(static_cast<long long>(m) * extentHeight / height);
  g.py = std::max(1, extentHeight / height);
  // The floor of two pixels keeps the limits of ChevronMotion's clamp in order even when my is 0.
  g.spacing = std::max(4 * g.my, 2 * g.py);
  return g;
}

int ChevronMotion(double speed, const ChevronGeometry& g) {
  int d = static_cast<int>(std::trunc(speed / 10));
  if (d == 0) d = speed > 0 ? 1 : -1;
  return std::clamp(d * g.py, -g.spacing + g.py, g.spacing - g.py);
}

}  // namespace fathomel
