#include "Calorin/CalorinInstance.h"

#include "shared/blocks/GaugeSlot.h"
#include "shared/process/GaugeProgramStartup.h"

namespace calorin {

int CCalorinLineInfo::ParseInstance(const std::vector<std::string>& arguments, int fallback) {
  return korvane::ParseInstanceArgument(arguments, korvane::InstanceArgumentForm::DigitFirst, fallback);
}

CalorinInstance::CalorinInstance(int instance) : m_nInstance(instance < 1 ? 1 : instance) {}

int CalorinInstance::Slot() const {
  switch (m_nInstance) {
    case 2:
      return korvane::kSlotCalorin2;
    case 3:
      return korvane::kSlotCalorin3;
    case 4:
      return korvane::kSlotCalorin4;
    default:
      return korvane::kSlotCalorin;
  }
}

korvane::GaugeProgramInstance CalorinInstance::Identity() const {
  return korvane::GaugeProgramInstance("Calorin", m_nInstance, Slot());
}

std::string CalorinInstance::ApplicationName() const { return Identity().ApplicationName(); }

std::string CalorinInstance::DefaultCalibrationPath() const { return Identity().FilePath(".cal"); }

std::string CalorinInstance::GaugePath() const { return Identity().FilePath(".gauge"); }

}  // namespace calorin
