#include "Calorin/CCalorinApp.h"

namespace calorin {

CCalorinApp::CCalorinApp(CalorinInstance instance)
    : m_instance(instance), m_startup(instance.Identity(), korvane::IsRunningProcess) {}

bool CCalorinApp::ClaimSlot() { return m_startup.ClaimSlot(); }

void CCalorinApp::ReleaseSlot() { m_startup.ReleaseSlot(); }

void CCalorinApp::CreateSuiteFolders() { korvane::GaugeProgramStartup::CreateSuiteFolders(); }

std::string CCalorinApp::RegisterCalibrationPath() const {
  return m_startup.RegisterCalibrationPath(m_instance.DefaultCalibrationPath());
}

void CCalorinApp::RegisterTitle(const std::string& calibrationPath, const std::string& title) const {
  m_startup.RegisterTitle(calibrationPath, title);
}

void CCalorinApp::PostGaugeOpened() const { m_startup.PostGaugeOpened(); }

void CCalorinApp::PostGaugeClosed() const { m_startup.PostGaugeClosed(); }

void CCalorinApp::PostDeviceChanged() const { m_startup.PostDeviceChanged(); }

void CCalorinApp::PostCalibrationChanged() const { m_startup.PostCalibrationChanged(); }

void StartLoggerIfNeeded(korvane::CEnumProcess& processes, const ProgramLauncher& launch) {
  korvane::StartLoggerIfNeeded(processes, launch, {"CalorinDlg", 384, 429});
}

}  // namespace calorin
