/*
 * Fits both read-outs into a window from its size alone and keeps no state: the rate read-out is
 * stretched from its own corner, then one shift derives the volume pair from the rate pair, so
 * both read-outs are equally large.
 */
#include "Flow/FlowLayout.h"

namespace rivulon {
namespace {

// A rectangle from its edges as the window system gives them (right and
// bottom exclusive).
QRect FromEdges(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

FlowLayout FlowLayout::Compute(int width, int height, const QRect& rateLabel, const QRect& rateReadOut) {
  FlowLayout layout;
  layout.rateLabel = rateLabel;
  const int left = rateReadOut.left();
  const int top = rateReadOut.top();
  layout.wide = height < width / 2;
  if (layout.wide) {
    // At 600 by 200 the shift is 290, so a read-out covering x 10 to 289 reappears at 300 to 579.
    const int shift = width / 2 - 10;
    layout.rateReadOut = FromEdges(left, top, width / 2 - 10, height - 60);
    layout.volumeReadOut = layout.rateReadOut.translated(shift, 0);
    layout.volumeLabel = rateLabel.translated(shift, 0);
  } else {
    const int shift = height / 2 - 30;
    layout.rateReadOut = FromEdges(left, top, width - 20, height / 2 - 30);
    layout.volumeReadOut = layout.rateReadOut.translated(0, shift);
    layout.volumeLabel = rateLabel.translated(0, shift);
  }
  return layout;
}

}  // namespace rivulon
