#pragma once
// The weight block of a weight-program instance: lbf and FILETIME.

#include "shared/blocks/SharedBlock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace korvane {
inline namespace blocks {

class OSharedWeight : public SharedBlock<SharedWeightBlock> {
 public:
  explicit OSharedWeight(int instance = 0, Access access = Access::ReadWrite);
};

}  // namespace blocks
}  // namespace korvane
