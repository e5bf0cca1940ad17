#include "Pressure/BaromixInstance.h"

#include "shared/blocks/GaugeSlot.h"

namespace baromix {

int CPresCommandLineInfo::ParseInstance(const std::vector<std::string>& arguments) {
  return korvane::ParseInstanceArgument(arguments, korvane::InstanceArgumentForm::SwitchAllowed);
}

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

korvane::GaugeProgramInstance BaromixInstance::Identity() const {
  return korvane::GaugeProgramInstance(kProgramName, m_nInstance, Slot());
}

}  // namespace baromix
