#pragma once
// The depth messages other programs send through the logger (WM_COPYDATA):
// code 9 a new primary depth, code 10 a correction added to it; one f64 in
// metres. Values that are not finite or lie beyond any well are dropped.

#include <cstdint>
#include <optional>
#include <vector>

namespace fathomel {

inline constexpr std::uint64_t kCopyDataNewDepth = 9;
inline constexpr std::uint64_t kCopyDataCorrection = 10;
// Deeper than any well, in metres.
inline constexpr double kPlausibleDepth = 100000.0;

struct DepthPreset {
  double value = 0;  // in `unit`
  int unit = 0;      // 0 metres, 1 feet
};

// What the dialog bar receives, or nothing when the message is ignored.
std::optional<DepthPreset> DepthFromCopyData(std::uint64_t code, const std::vector<std::uint8_t>& data,
                                             double primaryDepthMetres, int depthUnit);

}  // namespace fathomel
