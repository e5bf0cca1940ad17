/*
 * Launches a logger when a process snapshot shows none running. StartLoggerIfNeeded fills a policy
 * with the gauge programs' names and callbacks and hands it to StartLoggerWhenNoneRuns, which
 * takes the snapshot, asks ProcessNamed about each accepted name and launches only when none
 * matches. LaunchSuiteProgram has the shape of the launcher that StartLoggerIfNeeded expects.
 */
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
  // The four-iterator form compares lengths too, so "Scrivo" does not match "Scrivo.exe".
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

bool ProcessNamed(const CEnumProcess& processes, std::string_view exe) {
  return std::any_of(processes.Names().begin(), processes.Names().end(),
                     [exe](const std::string& name) { return SameNameIgnoringCase(name, exe); });
}

void StartLoggerWhenNoneRuns(CEnumProcess& processes, const LoggerStartPolicy& policy) {
  if (!processes.Snapshot()) {
    // Without a process list it is unknown whether a logger runs, so nothing is launched.
    if (policy.snapshotFailed) policy.snapshotFailed(errno);
    return;
  }
  for (const std::string& name : policy.runningNames) {
    if (ProcessNamed(processes, name)) return;
  }
  // `launch` must be set, since calling an empty std::function throws; both failure callbacks may
  // stay empty.
  if (policy.launch() == LoggerLaunch::Failed && policy.startFailed) policy.startFailed(errno);
}

void StartLoggerIfNeeded(CEnumProcess& processes, const ProgramLauncher& launch,
                         const LoggerCheckSource& source) {
  LoggerStartPolicy policy;
  policy.runningNames = {kLogger, kOtherLogger};
  policy.launch = [&launch] {
    // The second name is tried only after the first returns false.
    return launch(kLogger) || launch(kOtherLogger) ? LoggerLaunch::Started : LoggerLaunch::Failed;
  };
  policy.snapshotFailed = [&source](int error) {
    ReportSystemError(error, source.file, source.snapshotLine, "CreateToolhelp32Snapshot");
  };
  policy.startFailed = [&source](int error) {
    ReportSystemError(error, source.file, source.startLine, "Korvane or Murvale");
  };
  StartLoggerWhenNoneRuns(processes, policy);
}

bool LaunchSuiteProgram(std::string_view program) { return platform::launchSibling(program, {}).has_value(); }

}  // namespace process
}  // namespace korvane
