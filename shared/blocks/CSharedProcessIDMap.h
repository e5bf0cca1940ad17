#pragma once
// The process-ID map: thirty process ids indexed by GaugeSlot, through which
// each gauge program announces itself. Read and Write copy the whole map; a
// program that changes its own slot uses the slot operations, which read and
// write the map under one hold of its mutex, so two programs starting or
// ending together never undo each other's slot.

#include <cstdint>
#include <functional>

#include "shared/blocks/SharedBlock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace korvane {
inline namespace blocks {

class CSharedProcessIDMap : public SharedBlock<ProcessIDMapBlock> {
 public:
  explicit CSharedProcessIDMap(int instance = 0);

  using SharedBlockBase::MakeName;

  // Writes one slot. False when the slot is out of range or the map is not mapped.
  bool SetSlot(int slot, std::uint32_t processId);
  // Writes 0 into the slot when it still holds `processId`.
  bool ClearSlotIfOurs(int slot, std::uint32_t processId);
  // Takes the slot for `processId` unless it holds another process that
  // `isRunning` says is alive, and returns that process's id; 0 means the
  // program goes on (the slot is now ours, or there is no map to hold it).
  std::uint32_t ClaimSlot(int slot, std::uint32_t processId,
                          const std::function<bool(std::uint32_t)>& isRunning);
};

}  // namespace blocks
}  // namespace korvane
