#include "Calorin/CCalorinApp.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/files/WindowsPath.h"
#include "platform/process/Launcher.h"
#include "platform/process/ProcessList.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/errors/ReportSystemError.h"
#include "shared/files/SuiteFolders.h"
#include "shared/process/CProcessMessage.h"

namespace calorin {
namespace {

constexpr const char* kLogger = "Scrivo.exe";
constexpr const char* kOtherLogger = "Murvale.exe";

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool LoggerRuns(const korvane::CEnumProcess& processes) {
  return std::any_of(processes.Names().begin(), processes.Names().end(), [](const std::string& name) {
    return SameNameIgnoringCase(name, kLogger) || SameNameIgnoringCase(name, kOtherLogger);
  });
}

}  // namespace

CCalorinApp::CCalorinApp(CalorinInstance instance)
    : m_instance(instance), m_processId(static_cast<std::uint32_t>(::getpid())) {}

CCalorinApp::~CCalorinApp() { ReleaseSlot(); }

bool CCalorinApp::ClaimSlot() {
  m_pLock = std::make_unique<platform::SingleInstance>(m_instance.ApplicationName());
  if (m_pLock->otherInstanceRuns()) {
    return false;
  }
  m_pMap = std::make_unique<korvane::CSharedProcessIDMap>();
  m_pMap->Create();
  const std::uint32_t holder = m_pMap->ClaimSlot(m_instance.Slot(), m_processId, [](std::uint32_t pid) {
    return platform::isProcessAlive(static_cast<pid_t>(pid));
  });
  if (holder != 0) {
    m_pMap.reset();
    return false;
  }
  return true;
}

void CCalorinApp::ReleaseSlot() {
  if (m_pMap) {
    m_pMap->ClearSlotIfOurs(m_instance.Slot(), m_processId);
    m_pMap.reset();
  }
  m_pLock.reset();
}

void CCalorinApp::CreateSuiteFolders() { korvane::CreateSuiteFolders(); }

std::string CCalorinApp::RegisterCalibrationPath() const {
  korvane::CCalibrationTemplate calibrationTemplate;
  calibrationTemplate.ReadTemplateFile();
  std::string path;
  std::string title;
  if (calibrationTemplate.Lookup(m_instance.ApplicationName(), path, title)) {
    return path;
  }
  path = m_instance.DefaultCalibrationPath();
  RegisterTitle(path, "");
  return path;
}

void CCalorinApp::RegisterTitle(const std::string& calibrationPath, const std::string& title) const {
  korvane::CCalibrationTemplate calibrationTemplate;
  if (calibrationTemplate.ReadTemplateFile()) {
    calibrationTemplate.SetEntry(m_instance.ApplicationName(), calibrationPath, title);
  }
  calibrationTemplate.WriteTemplateFile();
}

void CCalorinApp::PostGaugeOpened() const { korvane::CProcessMessage().SendGaugeOpened(m_instance.Slot()); }

void CCalorinApp::PostGaugeClosed() const { korvane::CProcessMessage().SendGaugeClosed(m_instance.Slot()); }

void CCalorinApp::PostDeviceChanged() const {
  korvane::CProcessMessage().SendDeviceChanged(m_instance.Slot());
}

void CCalorinApp::PostCalibrationChanged() const {
  korvane::CProcessMessage().SendCalibrationChanged(m_instance.Slot());
}

void StartLoggerIfNeeded(korvane::CEnumProcess& processes, const ProgramLauncher& launch) {
  if (!processes.Snapshot()) {
    korvane::ReportSystemError(errno, "CalorinDlg", 384, "CreateToolhelp32Snapshot");
    return;
  }
  if (LoggerRuns(processes)) {
    return;
  }
  if (!launch(kLogger) && !launch(kOtherLogger)) {
    korvane::ReportSystemError(errno, "CalorinDlg", 429, "Korvane or Murvale");
  }
}

bool LaunchSuiteProgram(std::string_view program) { return platform::launchSibling(program, {}).has_value(); }

}  // namespace calorin
