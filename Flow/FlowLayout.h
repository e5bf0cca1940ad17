#pragma once
// Where the flow meter's two read-outs and their labels go for a window size:
// side by side when the window is less than half as high as wide, stacked
// otherwise. The rate read-out keeps its top-left corner; the volume
// read-out and label are the rate ones moved right or down.

#include <QRect>

namespace rivulon {

struct FlowLayout {
  QRect rateLabel;
  QRect rateReadOut;
  QRect volumeLabel;
  QRect volumeReadOut;
  bool wide = false;

  // `width` and `height` are the window's outer size; `rateLabel` and
  // `rateReadOut` the rate controls' places (client coordinates).
  static FlowLayout Compute(int width, int height, const QRect& rateLabel, const QRect& rateReadOut);
};

}  // namespace rivulon
