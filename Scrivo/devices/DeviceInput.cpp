/*
 * Takes one damping step under the device lock, so an input replaced under that lock cannot vanish
 * mid-read.
 */
#include "Scrivo/devices/DeviceInput.h"

namespace scrivo {

bool ReadDampedInput(const RawRecords& records, std::recursive_mutex& lock, const InputPointer& input,
                     double& x) {
  std::lock_guard<std::recursive_mutex> guard(lock);
  if (!input) {
    return false;
  }
  x = input->GetValue(records.For(input->GetChannel()));
  return true;
}

}  // namespace scrivo
