#pragma once
// The 12-byte A/D range request that another program may send to the logger
// as WM_COPYDATA data: command, channel 0-3, range index 0-3 (u32 each).

#include <cstddef>
#include <cstdint>
#include <optional>

namespace scrivo {

struct RangeRequest {
  std::uint32_t nCommand = 0;  // 0 = set the A/D range
  std::uint32_t nChannel = 0;
  std::uint32_t nRange = 0;
};
static_assert(sizeof(RangeRequest) == 12);

// A request shorter than 12 bytes, or naming a channel or range outside 0-3,
// is malformed and gives nothing.
std::optional<RangeRequest> ParseRangeRequest(const void* data, std::size_t length);

}  // namespace scrivo
