/*
 * Turns the instance number fixed at construction into what keeps program copies apart: a
 * process-map slot, an application name and file paths, the last two made by shared helpers from
 * the program name and that number.
 */
#include "Pressure/BaromixInstance.h"

#include "shared/blocks/GaugeSlot.h"
#include "shared/process/GaugeProgram.h"

namespace baromix {

int CPresCommandLineInfo::ParseInstance(const std::vector<std::string>& arguments) {
  return korvane::ParseInstanceNumber(arguments);
}

// Numbers below 1 become 1; there is no upper limit, so 7 keeps its number in names and paths but
// takes the default slot.
BaromixInstance::BaromixInstance(int instance) : m_nInstance(instance < 1 ? 1 : instance) {}

int BaromixInstance::Slot() const {
  switch (m_nInstance) {
    case 2:
      return korvane::kSlotBaromix2;
    case 3:
      return korvane::kSlotBaromix3;
    default:
      return korvane::kSlotBaromix;
  }
}

std::string BaromixInstance::ApplicationName() const {
  return korvane::InstanceApplicationName(kProgramName, m_nInstance);
}

std::string BaromixInstance::FilePath(const char* extension) const {
  return korvane::InstanceFilePath(kProgramName, kProgramName, m_nInstance, extension);
}

}  // namespace baromix
