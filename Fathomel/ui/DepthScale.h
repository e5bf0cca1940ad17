#pragma once
// The depth-track view's scale: the step by the window's height and the
// marks from the first multiple of the step at or below the top.

#include <vector>

namespace fathomel {

struct ScaleMark {
  int value = 0;  // in the display unit
  int y = 0;      // logical, hundredths of a metre below the top
};

// `extentHeight` E is the window's height in hundredths of a metre; `unit` 0 metres, 1 feet.
int ScaleStep(int extentHeight, int unit);
std::vector<ScaleMark> ScaleMarks(double topMetres, int extentHeight, int unit);

// The speed chevrons in logical units: `mx` wide, 2 `my` high, one every
// `spacing`; `py` is one pixel. A chevron is a tenth of the view's width
// but never more than kChevronPixels, so a wide track keeps a slim column;
// its width is an even number of units, so its tip sits in its middle.
inline constexpr int kChevronPixels = 12;
struct ChevronGeometry {
  int mx = 0;
  int my = 0;
  int py = 1;
  int spacing = 0;
};
ChevronGeometry Chevrons(int clientWidth, int clientHeight, int extentHeight);
// How far the column moves in one paint: speed / 10 pixels (at least one,
// in the speed's direction), less than the spacing.
int ChevronMotion(double speed, const ChevronGeometry& chevrons);

}  // namespace fathomel
