#pragma once
// The pressure block of a pressure-program instance: psi and FILETIME.

#include "shared/blocks/SharedBlock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace korvane {
inline namespace blocks {

class OSharedPressure : public SharedBlock<SharedPressureBlock> {
 public:
  explicit OSharedPressure(int instance = 0, Access access = Access::ReadWrite);
};

}  // namespace blocks
}  // namespace korvane
