#pragma once
// The black frame of a framed read-out: four 3-pixel round-capped lines
// around its box. Their pixels depend only on the box's device size, so they
// are found once per size (drawn on a scratch image) and filled after as the
// rectangles they make, rather than stroked again on every tick.

#include <QRect>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gui/GdiPainter.h"

namespace gauges {

class FrameStamps {
 public:
  // Draws what moveTo(left, top) and lineTo through the other three corners
  // and back would draw with the selected 3-pixel black pen (`box` logical).
  void Draw(platform::GdiPainter& dc, const platform::GdiRect& box);

 private:
  // The frame's pixels as rectangles from its first corner; none when they
  // are not plain black (the lines are then drawn).
  using Rects = std::optional<std::vector<QRect>>;
  static Rects Probe(QSize size);

  std::map<std::pair<int, int>, Rects> frames_;
};

}  // namespace gauges
