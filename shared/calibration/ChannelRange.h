#pragma once
// Input channels are numbered 1 to 8 (four on each acquisition box). A number
// read from a calibration file is kept in that range, as the input-channel
// descriptors do, before a device indexes a raw record with it.

#include <cstdint>

namespace korvane {
inline namespace calibration {

constexpr std::int32_t kFirstChannel = 1;
constexpr std::int32_t kLastChannel = 8;

constexpr std::int32_t ClampChannel(std::int32_t channel) {
  return channel < kFirstChannel ? kFirstChannel : (channel > kLastChannel ? kLastChannel : channel);
}

}  // namespace calibration
}  // namespace korvane
