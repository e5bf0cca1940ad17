/*
 * Scales raw A/D values to volts by the full scale and bit count of a range table entry.
 */
#include "Scrivo/acquisition/AnalogRange.h"

#include <cmath>

namespace scrivo {

double RangeFactor(std::uint32_t rangeIndex) {
  const AnalogRange& r = kAnalogRanges[rangeIndex < kRangeCount ? rangeIndex : 0];
  return r.fullScale / std::ldexp(1.0, r.bits);
}

float ConvertAnalog(std::uint32_t usageValue, std::uint32_t rangeIndex, double factor) {
  auto value = static_cast<std::int32_t>(usageValue);
  if (rangeIndex % 2 == 1) {
    value = static_cast<std::int32_t>(usageValue & 0xFFF);
    // 0xFFF becomes -1 and 0x800 becomes -2048, which at 5/2048 volts per unit is -5 V.
    if (value & 0x800) value -= 0x1000;
  }
  return static_cast<float>(static_cast<double>(value) * factor);
}

}  // namespace scrivo
