#include "KRReport/app/FramePlacement.h"

#include <algorithm>
#include <cstdlib>

namespace krreport {

std::optional<FramePlacement> PlaceFrame(const StoredFramePlacement& stored, const ScreenArea& screen) {
  for (int value : {stored.status, stored.top, stored.left, stored.bottom, stored.right})
    if (value == -1) return std::nullopt;
  FramePlacement placement;
  placement.showCommand = stored.status;
  placement.width = std::max(std::abs(stored.right - stored.left), kMinimumFrameSide);
  placement.height = std::max(std::abs(stored.bottom - stored.top), kMinimumFrameSide);
  // The corner stays where an icon's width and height of the window can still be grabbed.
  placement.x = std::max(std::min(stored.left + screen.workLeft, screen.screenWidth - screen.iconWidth), 0);
  placement.y = std::max(std::min(stored.top + screen.workTop, screen.screenHeight - screen.iconHeight), 0);
  return placement;
}

}  // namespace krreport
