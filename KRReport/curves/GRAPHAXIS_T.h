#pragma once
// One trace slot of a graph: what it shows (the trace code), how it is drawn,
// its unit index and its limits. Curves and trace presets carry the same record.

#include <cstdint>

#include "platform/files/Archive.h"

namespace krreport {

struct GRAPHAXIS_T {
  std::uint32_t AxisType = 0;  // trace code: (channel index << 8) | data-type id
  std::uint32_t LineType = 0;  // 0 solid, 1 dotted, 2 dashed
  std::uint32_t Units = 0;     // unit index of the quantity
  std::uint32_t Color = 0;     // COLORREF 0x00BBGGRR
  double UpperLimit = 0.0;
  double LowerLimit = 0.0;

  static constexpr std::size_t kBytes = 32;
  // The 32-byte record: four 32-bit words, then the two limits.
  void Write(platform::Archive& ar) const;
  static GRAPHAXIS_T Read(platform::Archive& ar);
  bool operator==(const GRAPHAXIS_T&) const = default;
};

}  // namespace krreport
