#pragma once
// The depth panel's line-thickness block. A write stores the thickness alone;
// a read copies 12 bytes.

#include "shared/blocks/SharedBlock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace korvane {
inline namespace blocks {

class OSharedLineThickness
    : public SharedBlock<SharedLineThicknessBlock, sizeof(SharedLineThicknessBlock), sizeof(float)> {
 public:
  explicit OSharedLineThickness(Access access = Access::ReadWrite);
  using SharedBlock::Write;
  void Write(float thickness);
};

}  // namespace blocks
}  // namespace korvane
