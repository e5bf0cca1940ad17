#include "Flow/CCascadixApp.h"

namespace rivulon {

CCascadixApp::CCascadixApp(RivulonInstance instance)
    : GaugeProgram(instance.ApplicationName(), instance.Slot(), RivulonInstance::kProgram),
      m_instance(instance) {}

std::string CCascadixApp::RegisterCalibrationPath() const {
  return GaugeProgram::RegisterCalibrationPath(m_instance.DefaultCalibrationPath());
}

}  // namespace rivulon
