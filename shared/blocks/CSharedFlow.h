#pragma once
// The flow block of a flow-meter instance. A read copies rate and volume only:
// the caller's FILETIME stays as it was.

#include <cstddef>

#include "shared/blocks/SharedBlock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace korvane {
inline namespace blocks {

class CSharedFlow : public SharedBlock<SharedFlowBlock, offsetof(SharedFlowBlock, stamp)> {
 public:
  explicit CSharedFlow(int instance = 0, Access access = Access::ReadWrite);
};

}  // namespace blocks
}  // namespace korvane
