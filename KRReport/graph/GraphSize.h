#pragma once
// An extent as the drawing code measures it (SIZE), and a point (POINT).

#include <cstdint>

namespace krreport {

struct SIZE {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  bool operator==(const SIZE&) const = default;
};

struct POINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const POINT&) const = default;
};

}  // namespace krreport
