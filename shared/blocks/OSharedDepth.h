#pragma once
// The depth panel's depth block: primary and secondary depth and speed.

#include <cstdint>

#include "shared/blocks/SharedBlock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace korvane {
inline namespace blocks {

class OSharedDepth : public SharedBlock<SharedDepthBlock> {
 public:
  explicit OSharedDepth(Access access = Access::ReadWrite);
  using SharedBlock::Write;
  // The depth panel's form: the four values and their FILETIME.
  void Write(double primaryDepth, double secondaryDepth, double primarySpeed, double secondarySpeed,
             std::uint64_t stamp);
};

}  // namespace blocks
}  // namespace korvane
