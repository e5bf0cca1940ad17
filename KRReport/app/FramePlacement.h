#pragma once
// Where the main frame opens: the placement stored in the profile section
// "Frame" at its last close ("Status", "Top", "Left", "Bottom", "Right"),
// brought back onto the present screen.

#include <optional>

namespace krreport {

struct StoredFramePlacement {
  int status = -1;  // the show command (1 normal, 3 maximised ...)
  int top = -1;
  int left = -1;
  int bottom = -1;
  int right = -1;
};

struct ScreenArea {
  int workLeft = 0;
  int workTop = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  int iconWidth = 32;
  int iconHeight = 32;
};

struct FramePlacement {
  int showCommand = 1;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The show commands the profile's "Status" holds.
inline constexpr int kSwShowNormal = 1;
inline constexpr int kSwShowMinimized = 2;
inline constexpr int kSwShowMaximized = 3;
inline constexpr int kMinimumFrameSide = 200;

// nullopt when any stored value is missing (-1): the default placement is used.
std::optional<FramePlacement> PlaceFrame(const StoredFramePlacement& stored, const ScreenArea& screen);

}  // namespace krreport
