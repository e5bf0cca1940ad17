#include "shared/process/LoggerCheck.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/process/Launcher.h"
#include "shared/errors/ReportSystemError.h"

namespace korvane {
inline namespace process {

namespace {

constexpr const char* kLogger = "Scrivo.exe";
constexpr const char* kOtherLogger = "Murvale.exe";

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool LoggerRuns(const CEnumProcess& processes) {
  return std::any_of(processes.Names().begin(), processes.Names().end(), [](const std::string& name) {
    return SameNameIgnoringCase(name, kLogger) || SameNameIgnoringCase(name, kOtherLogger);
  });
}

}  // namespace

void StartLoggerIfNeeded(CEnumProcess& processes, const ProgramLauncher& launch,
                         const LoggerCheckSource& source) {
  if (!processes.Snapshot()) {
    ReportSystemError(errno, source.file, source.snapshotLine, "CreateToolhelp32Snapshot");
    return;
  }
  if (LoggerRuns(processes)) {
    return;
  }
  if (!launch(kLogger) && !launch(kOtherLogger)) {
    ReportSystemError(errno, source.file, source.startLine, "Korvane or Murvale");
  }
}

bool LaunchSuiteProgram(std::string_view program) { return platform::launchSibling(program, {}).has_value(); }

}  // namespace process
}  // namespace korvane
