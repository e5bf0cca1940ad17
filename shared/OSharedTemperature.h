#pragma once
// The temperature block of a temperature-program instance: degrees Celsius and FILETIME.

#include "shared/SharedBlock.h"
#include "shared/SharedBlockRecords.h"

namespace korvane {

class OSharedTemperature : public SharedBlock<SharedTemperatureBlock> {
 public:
  explicit OSharedTemperature(int instance = 0, Access access = Access::ReadWrite);
};

}  // namespace korvane
