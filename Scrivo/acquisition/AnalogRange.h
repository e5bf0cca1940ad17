#pragma once
// The A/D ranges of the box's analog channels and the conversion of a raw
// usage value to volts.

#include <array>
#include <cstdint>

namespace scrivo {

struct AnalogRange {
  const char* text;  // as the range combo boxes show it
  double fullScale;  // volts
  int bits;
  bool bipolar;  // 12-bit two's complement
};

constexpr int kRangeCount = 4;
constexpr std::array<AnalogRange, kRangeCount> kAnalogRanges = {{
    {"0-5V", 5.0, 12, false},
    {"+/-5V", 5.0, 11, true},
    {"0-10V", 10.0, 12, false},
    {"+/-10V", 10.0, 11, true},
}};

// Volts per A/D unit of a range index (0..3; others are taken as 0).
double RangeFactor(std::uint32_t rangeIndex);

// The 32-bit usage value taken as signed; for a bipolar (odd) range the low 12
// bits sign-extended; times the channel's factor, stored as f32.
float ConvertAnalog(std::uint32_t usageValue, std::uint32_t rangeIndex, double factor);

// The command value of the range output usage: range index x 8 + channel.
constexpr std::uint32_t RangeCommand(std::uint32_t rangeIndex, std::uint32_t channel) {
  return rangeIndex * 8 + channel;
}

}  // namespace scrivo
