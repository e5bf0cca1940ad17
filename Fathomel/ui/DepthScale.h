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

}  // namespace fathomel
