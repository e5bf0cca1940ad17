#pragma once
// The fonts the gauge faces make from their tables: a family and weight, and
// a height in tenths of a point (clamped before it becomes an integer) turned
// into pixels at the nominal 96 dpi.

#include <QFont>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/files/LogFont.h"
#include "platform/gui/GdiLogFont.h"

namespace gauges {

inline platform::LogFont Arial(std::int32_t weight = 0) {
  platform::LogFont font;
  font.lfWeight = weight;
  font.setFaceName("Arial");
  return font;
}

inline platform::LogFont Tahoma600() {
  platform::LogFont font = Arial(600);
  font.setFaceName("Tahoma");
  return font;
}

inline QFont PointFont(const platform::LogFont& font, double tenths) {
  const int clamped = std::isfinite(tenths) ? static_cast<int>(std::clamp(tenths, -1e6, 1e6)) : 0;
  return platform::fontFromPixelHeight(font, platform::pixelsFromTenthsOfPoint(clamped));
}

}  // namespace gauges
