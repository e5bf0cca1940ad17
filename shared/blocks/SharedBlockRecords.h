#pragma once
// The records of the shared-memory blocks, as the blocks hold them from byte 0
// of their 4096-byte mapping: little-endian, FILETIME as the u64 count of
// 100 ns units since 1601-01-01 UTC. The raw acquisition record has its own
// header (RawAcquisitionRecord.h).

#include <cstddef>
#include <cstdint>

namespace korvane {
inline namespace blocks {

// Written by the depth panel.
struct SharedDepthBlock {
  double primaryDepth = 0;    // m
  double secondaryDepth = 0;  // m
  double primarySpeed = 0;    // m/min
  double secondarySpeed = 0;  // m/min
  std::uint64_t stamp = 0;    // FILETIME of the values
};

// Written by the depth panel, the thickness alone; a reader copies all 12
// bytes, of which the last 8 stay zero.
struct SharedLineThicknessBlock {
  float thickness = 0;  // mm
  std::uint8_t unused[8] = {};
};

// One value and its FILETIME: weight in lbf, pressure in psi, temperature in
// degrees Celsius, tach value.
struct SharedValueBlock {
  double value = 0;
  std::uint64_t stamp = 0;
};
using SharedWeightBlock = SharedValueBlock;
using SharedPressureBlock = SharedValueBlock;
using SharedTemperatureBlock = SharedValueBlock;
using SharedTachBlock = SharedValueBlock;

struct SharedFlowBlock {
  double rate = 0;    // m3/s
  double volume = 0;  // m3, totalised
  std::uint64_t stamp = 0;
};

// Written by the logger's data type 6 publisher; the FILETIME is unaligned.
#pragma pack(push, 4)
struct SharedLineThickBlock {
  float thickness = 0;
  std::uint64_t stamp = 0;
};
#pragma pack(pop)

constexpr int kProcessIDMapSlots = 30;

// Process ids indexed by GaugeSlot; 0 means no program.
struct ProcessIDMapBlock {
  std::uint32_t processId[kProcessIDMapSlots] = {};
};

static_assert(sizeof(SharedDepthBlock) == 40);
static_assert(offsetof(SharedDepthBlock, secondaryDepth) == 8);
static_assert(offsetof(SharedDepthBlock, primarySpeed) == 16);
static_assert(offsetof(SharedDepthBlock, secondarySpeed) == 24);
static_assert(offsetof(SharedDepthBlock, stamp) == 32);
static_assert(sizeof(SharedLineThicknessBlock) == 12);
static_assert(sizeof(SharedValueBlock) == 16);
static_assert(offsetof(SharedValueBlock, stamp) == 8);
static_assert(sizeof(SharedFlowBlock) == 24);
static_assert(offsetof(SharedFlowBlock, volume) == 8);
static_assert(offsetof(SharedFlowBlock, stamp) == 16);
static_assert(sizeof(SharedLineThickBlock) == 12);
static_assert(offsetof(SharedLineThickBlock, stamp) == 4);
static_assert(sizeof(ProcessIDMapBlock) == 120);

}  // namespace blocks
}  // namespace korvane
