#pragma once
// The process-ID map as a test sees it: who holds a slot, and setting one.

#include <cstdint>

#include "shared/blocks/CSharedProcessIDMap.h"

namespace korvane::test {

inline std::uint32_t SlotHolder(int slot) {
  CSharedProcessIDMap map;
  map.Create();
  ProcessIDMapBlock block;
  map.Read(block);
  return block.processId[slot];
}

inline void SetSlot(int slot, std::uint32_t processId) {
  CSharedProcessIDMap map;
  map.Create();
  map.SetSlot(slot, processId);
}

}  // namespace korvane::test
