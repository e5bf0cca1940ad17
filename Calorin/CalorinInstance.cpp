#include "Calorin/CalorinInstance.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "shared/blocks/GaugeSlot.h"
#include "shared/files/SuiteFolders.h"

namespace calorin {

int CCalorinLineInfo::ParseInstance(const std::vector<std::string>& arguments, int fallback) {
  for (const std::string& argument : arguments) {
    if (argument.empty() || !std::isdigit(static_cast<unsigned char>(argument.front()))) {
      continue;
    }
    const long value = std::strtol(argument.c_str(), nullptr, 10);
    if (value > 0 && value <= std::numeric_limits<int>::max()) {
      return static_cast<int>(value);
    }
  }
  return fallback;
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

std::string CalorinInstance::ApplicationName() const {
  return m_nInstance > 1 ? "Calorin" + std::to_string(m_nInstance) : std::string("Calorin");
}

std::string CalorinInstance::DefaultCalibrationPath() const { return FilePath(".cal"); }

std::string CalorinInstance::GaugePath() const { return FilePath(".gauge"); }

std::string CalorinInstance::FilePath(const char* extension) const {
  return std::string(korvane::kCalibrationFolder.data()) + "Calorin\\" + ApplicationName() + extension;
}

}  // namespace calorin
