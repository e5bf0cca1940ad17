/*
 * Maps an instance number to its process-map slot, application name and file paths. The
 * constructor raises numbers below 1 to 1, and the name and path methods pass the stored number on
 * to shared helpers.
 */
#include "Calorin/CalorinInstance.h"

#include "shared/blocks/GaugeSlot.h"
#include "shared/process/GaugeProgram.h"

namespace calorin {

int CCalorinLineInfo::ParseInstance(const std::vector<std::string>& arguments, int fallback) {
  return korvane::ParseInstanceNumber(arguments, fallback);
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
    // Instance 5 lands here too: it takes the first slot but keeps 5 for its name and files.
    default:
      return korvane::kSlotCalorin;
  }
}

std::string CalorinInstance::ApplicationName() const {
  return korvane::InstanceApplicationName("Calorin", m_nInstance);
}

std::string CalorinInstance::DefaultCalibrationPath() const { return FilePath(".cal"); }

std::string CalorinInstance::GaugePath() const { return FilePath(".gauge"); }

std::string CalorinInstance::FilePath(const char* extension) const {
  return korvane::InstanceFilePath("Calorin", "Calorin", m_nInstance, extension);
}

}  // namespace calorin
