#pragma once
// The raw-input step every damped device shares: copy the raw records first
// (each under its block's mutex), then, under the device lock, take one
// damping step of the input descriptor on the record its channel names.

#include <memory>
#include <mutex>

#include "Scrivo/devices/RawBlockPair.h"
#include "shared/channels/OBasicData.h"

namespace scrivo {

using InputPointer = std::unique_ptr<korvane::OBasicData>;

// False (x untouched) when the device has no input yet.
bool ReadDampedInput(const RawRecords& records, std::recursive_mutex& lock, const InputPointer& input,
                     double& x);

}  // namespace scrivo
