/*
 * Works out the window rectangles and mouse zones of two shapes: a round gauge kept square, and a
 * digital one kept about twice as wide as high. The functions share no state: each takes the
 * current numbers and returns a new result, so the caller has to apply it. An empty optional means
 * the step is refused, and OnZoomOut then leaves the window alone. Both shapes use the same cursor
 * kinds, 0 to 4.
 */
#include "gauges/framework/GaugeWindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace gauges {

namespace {

constexpr int kMinimumHeight = 48;
constexpr int kMinimumDigitalHeight = 30;

// Moves each side outwards, so the centre stays and the size grows by twice the amount; negative
// amounts shrink.
WindowRect Inflated(const WindowRect& r, int dx, int dy) {
  return {r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

bool IsEmpty(const WindowRect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

int HitZone(int x, int y, int width, int height) {
  const int dx = x - width / 2;
  const int dy = height / 2 - y;
  // Distance from the centre; a point beyond the circle makes the difference below negative and so
  // counts as rim.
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
  // Screen y is flipped above, so equal signs mean upper right or lower left.
  return (dx > 0) == (dy > 0) ? 1 : 3;
}

// Rounds towards minus infinity, where plain division would round towards zero: 13 gives 8, -1
// gives -8.
int FloorToEight(int v) { return v >= 0 ? v / 8 * 8 : -((-v + 7) / 8 * 8); }

WindowRect MovedRect(const WindowRect& current, int startX, int startY, int x, int y) {
  const int dx = FloorToEight(x - startX);
  const int dy = y - startY;
  return {current.left + dx, current.top + dy, current.right + dx, current.bottom + dy};
}

std::optional<WindowRect> ResizedRect(const WindowRect& start, int r, int maximumSize) {
  // Both sides move by d: a 256 wide start with r 141 gives 13, snapped to 8, so the new width is
  // 272.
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
  // A stored rectangle that is empty or not square gives way to the base square.
  const bool usable = !IsEmpty(stored) && Width(stored) == Height(stored);
  placement.window = usable ? stored : placement.base;
  return placement;
}

// The step comes from the base, not the current size, so ZoomOut exactly undoes it.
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

WindowRect KeptOnScreen(const WindowRect& rect) {
  const int dx = rect.left < 0 ? -rect.left : 0;
  const int dy = rect.top < 0 ? -rect.top : 0;
  return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

int DigitalBorderZone(int x, int y, int width, int height) {
  const int b = std::clamp(height / 10, 2, 10);
  const bool left = x < b;
  const bool right = x >= width - b;
  const bool top = y < b;
  const bool bottom = y >= height - b;
  // Corners go first, since a corner point also passes the edge tests.
  if (left && top) return 5;
  if (right && bottom) return 8;
  if (left && bottom) return 7;
  if (right && top) return 6;
  if (left) return 3;
  if (right) return 4;
  if (top) return 1;
  if (bottom) return 2;
  return 0;
}

int DigitalZoneCursor(int zone) {
  // Opposite corners share a diagonal: zones 5 and 8 give kind 3, zones 6 and 7 kind 1.
  static constexpr int kCursor[] = {0, 2, 2, 4, 4, 3, 1, 1, 3};
  return zone >= 0 && zone <= 8 ? kCursor[zone] : 0;
}

std::optional<WindowRect> DigitalResizedRect(const WindowRect& start, int zone, int dx, int dy,
                                             int maximumSize) {
  WindowRect r = start;
  const bool topZone = zone == 1 || zone == 5 || zone == 6;
  const bool bottomZone = zone == 2 || zone == 7 || zone == 8;
  if (topZone && dy != 0) {
    r.left += dy;
    r.right -= dy;
    r.top += dy;
  } else if (bottomZone && dy != 0) {
    r.left -= dy;
    r.right += dy;
    r.bottom += dy;
  } else if ((zone == 3 || zone == 4) && dx != 0) {
    (zone == 3 ? r.left : r.right) += dx;
    r.top += dx / 2;
    r.bottom -= dx / 2;
  }
  // Restores the two-to-one shape. Dragging the right edge of 200 by 100 by 20 gives 220 by 80 so
  // far; out is 15, making the height 110.
  const int out = (Width(r) / 2 - Height(r)) / 2;
  r.top -= out;
  r.bottom += out;
  if (Height(r) < kMinimumDigitalHeight || Height(r) > maximumSize) {
    return std::nullopt;
  }
  return r;
}

// The step follows the current size, so zooming out does not return exactly: 200 by 100 becomes
// 250 by 124, then 188 by 94.
WindowRect DigitalZoomIn(const WindowRect& rect) { return Inflated(rect, Width(rect) / 8, Height(rect) / 8); }

std::optional<WindowRect> DigitalZoomOut(const WindowRect& rect) {
  const WindowRect shrunk = Inflated(rect, -(Width(rect) / 8), -(Height(rect) / 8));
  if (IsEmpty(shrunk)) {
    return std::nullopt;
  }
  return shrunk;
}

WindowRect Digital100(const WindowRect& rect) {
  const WindowRect at = KeptOnScreen(rect);
  return {at.left, at.top, at.left + 200, at.top + 100};
}

}  // namespace gauges
