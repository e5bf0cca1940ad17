#pragma once
// The tach value as the logger publishes it, with its FILETIME.

#include "shared/blocks/SharedBlock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace korvane {
inline namespace blocks {

class CSharedTach : public SharedBlock<SharedTachBlock> {
 public:
  explicit CSharedTach(int instance = 0, Access access = Access::ReadWrite);
};

}  // namespace blocks
}  // namespace korvane
