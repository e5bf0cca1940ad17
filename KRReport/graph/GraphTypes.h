#pragma once
// Plain records a graph keeps: rectangles of its last draw and colours.

#include <cstdint>

namespace krreport {

using COLORREF = std::uint32_t;  // 0x00BBGGRR

// left/top inclusive, right/bottom exclusive; laid out as the 16-byte RECT.
struct RECT {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool operator==(const RECT&) const = default;
};

}  // namespace krreport
