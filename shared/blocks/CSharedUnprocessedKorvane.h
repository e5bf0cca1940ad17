#pragma once
// The raw acquisition record of an acquisition box: instance 0 the first box,
// instance 2 a second one. Create on a mapped object returns true at once.

#include "shared/blocks/SharedBlock.h"
#include "shared/records/RawAcquisitionRecord.h"

namespace korvane {
inline namespace blocks {

class CSharedUnprocessedKorvane : public SharedBlock<RawAcquisitionRecord> {
 public:
  explicit CSharedUnprocessedKorvane(int instance = 0, Access access = Access::ReadWrite);
};

}  // namespace blocks
}  // namespace korvane
