#include "Pressure/CBaromixApp.h"

#include "shared/registry/SettingsKeys.h"

namespace baromix {

CBaromixApp::CBaromixApp(BaromixInstance instance)
    : m_instance(instance),
      m_startup(instance.Identity(), korvane::IsRunningProgram(BaromixInstance::kProgramName)),
      m_sink(instance.ApplicationName()) {
  m_sink.Open();
}

bool CBaromixApp::ClaimSlot() { return m_startup.ClaimSlot(); }

void CBaromixApp::InitInstance() {
  m_startup.PostGaugeOpened();
  m_strSettingsKey = korvane::SettingsKey(ApplicationName());
  WriteDebugLine(ApplicationName());
  korvane::GaugeProgramStartup::CreateSuiteFolders();
  m_strCalibrationPath = m_startup.RegisterCalibrationPath(m_instance.DefaultCalibrationPath());
  m_strGaugePath = m_instance.GaugePath();
}

void CBaromixApp::RegisterCalibration(const std::string& path, const std::string& title) const {
  m_startup.RegisterTitle(path, title);
}

}  // namespace baromix
