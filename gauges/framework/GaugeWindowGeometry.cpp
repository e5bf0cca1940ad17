#include "gauges/framework/GaugeWindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace gauges {

namespace {

constexpr int kMinimumHeight = 48;

WindowRect Inflated(const WindowRect& r, int dx, int dy) {
  return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

bool IsEmpty(const WindowRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

int HitZone(int x, int y, int width, int height) {
  const int dx = x - width / 2;
  const int dy = height / 2 - y;
  const int r = static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  const int band = std::min(r / 20, 10);
  if (width / 2 - r > band) {
    return 0;
  }
  const int t = band + 5;
  if (-t < dx && dx < t) {
    return 2;
  }
  if (-t < dy && dy < t) {
    return 4;
  }
  return (dx > 0) == (dy > 0) ? 1 : 3;
}

int FloorToEight(int v) { return v >= 0 ? v / 8 * 8 : -((-v + 7) / 8 * 8); }

WindowRect MovedRect(const WindowRect& current, int startX, int startY, int x, int y) {
  const int dx = FloorToEight(x - startX);
  const int dy = y - startY;
  return {current.left + dx, current.top + dy, current.right + dx, current.bottom + dy};
}

std::optional<WindowRect> ResizedRect(const WindowRect& start, int r, int maximumSize) {
  const int d = FloorToEight(r - Width(start) / 2);
  const WindowRect grown = Inflated(start, d, d);
  if (Height(grown) < kMinimumHeight || Height(grown) > maximumSize) {
    return std::nullopt;
  }
  return grown;
}

WindowPlacement PlaceWindow(int screenWidth, int screenHeight, const WindowRect& stored) {
  const int w = FloorToEight(screenWidth);
  const int h = FloorToEight(screenHeight);
  const int s = h / 2;
  WindowPlacement placement;
  placement.base = {s / 2, s / 2, s + s / 2, s + s / 2};
  placement.maximumSize = std::min(w, h);
  const bool usable = !IsEmpty(stored) && Width(stored) == Height(stored);
  placement.window = usable ? stored : placement.base;
  return placement;
}

WindowRect ZoomIn(const WindowRect& rect, const WindowRect& base) {
  return Inflated(rect, Width(base) / 8, Height(base) / 8);
}

std::optional<WindowRect> ZoomOut(const WindowRect& rect, const WindowRect& base) {
  const WindowRect shrunk = Inflated(rect, -(Width(base) / 8), -(Height(base) / 8));
  if (IsEmpty(shrunk)) {
    return std::nullopt;
  }
  return shrunk;
}

WindowRect Zoom100(const WindowRect& rect, const WindowRect& base) {
  return {rect.left, rect.top, rect.left + Width(base), rect.top + Height(base)};
}

}  // namespace gauges
