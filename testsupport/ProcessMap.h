#pragma once
// The process-ID map of the test's world: who holds a slot, and setting one.

#include <cstdint>

#include "shared/blocks/CSharedProcessIDMap.h"

namespace korvane::test {

inline std::uint32_t slotHolder(int slot) {
  korvane::CSharedProcessIDMap map;
  map.Create();
  korvane::ProcessIDMapBlock block;
  map.Read(block);
  return block.processId[slot];
}

inline void setSlot(int slot, std::uint32_t processId) {
  korvane::CSharedProcessIDMap map;
  map.Create();
  map.SetSlot(slot, processId);
}

}  // namespace korvane::test
