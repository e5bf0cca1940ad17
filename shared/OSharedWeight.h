#pragma once
// The weight block of a weight-program instance: lbf and FILETIME.

#include "shared/SharedBlock.h"
#include "shared/SharedBlockRecords.h"

namespace korvane {

class OSharedWeight : public SharedBlock<SharedWeightBlock> {
 public:
  explicit OSharedWeight(int instance = 0, Access access = Access::ReadWrite);
};

}  // namespace korvane
