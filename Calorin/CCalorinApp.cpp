#include "Calorin/CCalorinApp.h"

namespace calorin {

CCalorinApp::CCalorinApp(CalorinInstance instance)
    : GaugeProgram(instance.ApplicationName(), instance.Slot(), CalorinInstance::kProgram),
      m_instance(instance) {}

std::string CCalorinApp::RegisterCalibrationPath() const {
  return GaugeProgram::RegisterCalibrationPath(m_instance.DefaultCalibrationPath());
}

}  // namespace calorin
