#pragma once
// The temperature block of a temperature-program instance: degrees Celsius and FILETIME.

#include "shared/blocks/SharedBlock.h"
#include "shared/blocks/SharedBlockRecords.h"

namespace korvane {
inline namespace blocks {

class OSharedTemperature : public SharedBlock<SharedTemperatureBlock> {
 public:
  explicit OSharedTemperature(int instance = 0, Access access = Access::ReadWrite);
};

}  // namespace blocks
}  // namespace korvane
