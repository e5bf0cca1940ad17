/*
 * Edits single slots of the shared process-ID map. Each operation checks the slot number first,
 * then changes the map inside one Update call.
 */
#include "shared/blocks/CSharedProcessIDMap.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedProccessIDMap", "KR_ProccessIDMapMutex",
                                    kSharedUnprocessedContext, false};

bool validSlot(int slot) { return slot >= 0 && slot < kProcessIDMapSlots; }

}  // namespace

CSharedProcessIDMap::CSharedProcessIDMap(int instance) : SharedBlock(kLayout, instance, Access::ReadWrite) {}

bool CSharedProcessIDMap::SetSlot(int slot, std::uint32_t processId) {
  return validSlot(slot) && Update([&](ProcessIDMapBlock& map) { map.processId[slot] = processId; });
}

bool CSharedProcessIDMap::ClearSlotIfOurs(int slot, std::uint32_t processId) {
  return validSlot(slot) && Update([&](ProcessIDMapBlock& map) {
           // A slot that another process has since taken is left alone.
           if (map.processId[slot] == processId) {
             map.processId[slot] = 0;
           }
         });
}

std::uint32_t CSharedProcessIDMap::ClaimSlot(int slot, std::uint32_t processId,
                                             const std::function<bool(std::uint32_t)>& isRunning) {
  std::uint32_t holder = 0;
  if (validSlot(slot)) {
    Update([&](ProcessIDMapBlock& map) {
      std::uint32_t current = map.processId[slot];
      // A slot that is empty, already ours or left by a dead process is taken. isRunning is called
      // inside Update, so it should be quick and must not use this map.
      if (current != 0 && current != processId && isRunning(current)) {
        holder = current;
      } else {
        map.processId[slot] = processId;
      }
    });
  }
  return holder;
}

}  // namespace blocks
}  // namespace korvane
