#pragma once
// The round gauge window's geometry as pure functions: the rim zones under
// the mouse, moves and resizes quantised to 8 pixels, the placement from the
// screen's size, and the zoom steps. Rectangles are screen rectangles with
// exclusive right and bottom edges.

#include <optional>

#include "gauges/framework/records/GaugeFile.h"

namespace gauges {

// 0 inside; on the rim: 1 upper right or lower left, 2 top or bottom,
// 3 upper left or lower right, 4 left or right.
int HitZone(int x, int y, int width, int height);

// v rounded toward negative infinity to a multiple of 8.
int FloorToEight(int v);

// The window offset by the mouse's travel from the drag's start point (client
// points): horizontally in steps of 8 (rounded down), vertically exactly.
WindowRect MovedRect(const WindowRect& current, int startX, int startY, int x, int y);

// The resize's start rectangle inflated on every side by (r - its width / 2)
// rounded down to 8, r the mouse's distance from the window's centre;
// nullopt when the height would fall below 48 or rise above `maximumSize`.
std::optional<WindowRect> ResizedRect(const WindowRect& start, int r, int maximumSize);

struct WindowPlacement {
  WindowRect base;      // the 100 % square
  int maximumSize = 0;  // largest height a resize may reach
  WindowRect window;    // where the window goes
};

// From the screen's resolution and the rectangle the gauge file holds: an
// empty or non-square rectangle gives way to the base square of side s = h / 2
// centred on (s, s), h and w the resolution rounded down to 8.
WindowPlacement PlaceWindow(int screenWidth, int screenHeight, const WindowRect& stored);

// Zoom steps of an eighth of the base size on each side; zooming out to an
// empty rectangle does nothing (nullopt); zooming in has no upper limit.
WindowRect ZoomIn(const WindowRect& rect, const WindowRect& base);
std::optional<WindowRect> ZoomOut(const WindowRect& rect, const WindowRect& base);
// The base size at the window's top-left corner.
WindowRect Zoom100(const WindowRect& rect, const WindowRect& base);

// The rectangle shifted right and down so that neither its left nor its top
// edge lies off the screen (below 0).
WindowRect KeptOnScreen(const WindowRect& rect);

// The digital read-out window (a rectangle twice as wide as high).
// Border zones: 0 inside, 1 top, 2 bottom, 3 left, 4 right, 5 top-left,
// 6 top-right, 7 bottom-left, 8 bottom-right; the border is a tenth of the
// height, 2 to 10 pixels.
int DigitalBorderZone(int x, int y, int width, int height);
// The resize cursor kind of a border zone (as HitZone's: 1 to 4), 0 inside.
int DigitalZoneCursor(int zone);
// A border drag of (dx, dy) from `start`: the dragged edge moves, the
// opposite sides follow symmetrically, then the height becomes half the
// width about the same centre; nullopt below 30 or above `maximumSize` high.
std::optional<WindowRect> DigitalResizedRect(const WindowRect& start, int zone, int dx, int dy,
                                             int maximumSize);
// Zoom steps of an eighth of the current size on each side; never to an empty rectangle.
WindowRect DigitalZoomIn(const WindowRect& rect);
std::optional<WindowRect> DigitalZoomOut(const WindowRect& rect);
// 200 x 100 at the rectangle's top-left corner, kept on the screen.
WindowRect Digital100(const WindowRect& rect);

inline int Width(const WindowRect& r) { return r.right - r.left; }
inline int Height(const WindowRect& r) { return r.bottom - r.top; }

}  // namespace gauges
