#include "Calorin/CCalorinApp.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/process/Launcher.h"
#include "shared/errors/ReportSystemError.h"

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
    : GaugeProgram(instance.ApplicationName(), instance.Slot()), m_instance(instance) {}

std::string CCalorinApp::RegisterCalibrationPath() const {
  return GaugeProgram::RegisterCalibrationPath(m_instance.DefaultCalibrationPath());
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
