/*
 * Turns the bytes of a depth message into a preset for the dialog bar. A short buffer, an unknown
 * code or an implausible value yields nothing.
 */
#include "Fathomel/ui/CopyDataDepth.h"

#include <cmath>
#include <cstring>

#include "Fathomel/settings/DepthUnits.h"

namespace fathomel {

namespace {

bool Plausible(double metres) { return std::isfinite(metres) && std::fabs(metres) <= kPlausibleDepth; }

}  // namespace

std::optional<DepthPreset> DepthFromCopyData(std::uint64_t code, const std::vector<std::uint8_t>& data,
                                             double primaryDepthMetres, int depthUnit) {
  if (data.size() < sizeof(double)) return std::nullopt;
  double value = 0;
  std::memcpy(&value, data.data(), sizeof value);
  if (!Plausible(value)) return std::nullopt;
  if (code == kCopyDataNewDepth) return DepthPreset{value, 0};
  if (code != kCopyDataCorrection) return std::nullopt;
  // At a primary depth of 1000 m a correction of -2.5 gives 997.5 m. The sum is tested again,
  // since two plausible values can add up to more than the limit.
  const double metres = value + primaryDepthMetres;
  if (!Plausible(metres)) return std::nullopt;
  return DepthPreset{depthUnit == 1 ? metres / kMetresPerFoot : metres, depthUnit};
}

}  // namespace fathomel
