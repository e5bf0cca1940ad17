#pragma once
// An extent as the drawing code measures it (SIZE).

#include <cstdint>

namespace krreport {

struct SIZE {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
  bool operator==(const SIZE&) const = default;
};

}  // namespace krreport
