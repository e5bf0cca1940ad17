#include "Pressure/CBaromixApp.h"

#include "shared/registry/SettingsKeys.h"

namespace baromix {

CBaromixApp::CBaromixApp(BaromixInstance instance)
    : GaugeProgram(instance.ApplicationName(), instance.Slot(), BaromixInstance::kProgramName),
      m_instance(instance),
      m_sink(instance.ApplicationName()) {
  m_sink.Open();
}

void CBaromixApp::InitInstance() {
  PostGaugeOpened();
  m_strSettingsKey = korvane::SettingsKey(ApplicationName());
  WriteDebugLine(ApplicationName());
  CreateSuiteFolders();
  m_strCalibrationPath = RegisterCalibrationPath(m_instance.DefaultCalibrationPath());
  m_strGaugePath = m_instance.GaugePath();
}

}  // namespace baromix
