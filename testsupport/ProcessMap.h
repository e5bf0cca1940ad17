#pragma once
// What the process-ID map of the test's world holds in one slot.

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

}  // namespace korvane::test
