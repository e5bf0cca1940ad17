#pragma once
// The line thickness as the logger publishes it (data type 6), with its FILETIME.

#include "shared/blocks/SharedBlock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace korvane {
inline namespace blocks {

class OSharedLineThick : public SharedBlock<SharedLineThickBlock> {
 public:
  explicit OSharedLineThick(Access access = Access::ReadWrite);
};

}  // namespace blocks
}  // namespace korvane
