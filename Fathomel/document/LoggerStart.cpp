/*
 * Fills in the policy by which StartLoggerWhenNoneRuns decides about a launch, and turns its
 * failures into system error reports. The starter's functions supply the process list, the check
 * for the executable and the launch.
 */
#include "Fathomel/document/LoggerStart.h"

#include <cerrno>

#include "platform/process/Launcher.h"
#include "shared/errors/ReportSystemError.h"
#include "shared/process/LoggerCheck.h"

namespace fathomel {
namespace {

constexpr const char* kLogger = "Scrivo.exe";

}  // namespace

LoggerStarter InstallFolderLogger() {
  LoggerStarter starter;
  starter.loggerExists = [] { return platform::siblingProgram(kLogger).has_value(); };
  starter.launch = [] { return platform::launchSibling(kLogger, {}).has_value(); };
  return starter;
}

void StartLogger(const LoggerStarter& starter) {
  korvane::CEnumProcess processes(starter.processes);
  korvane::LoggerStartPolicy policy;
  policy.runningNames = {kLogger};
  policy.launch = [&starter] {
    // An unset loggerExists counts as no logger, but launch must be set whenever loggerExists says
    // yes: calling an empty std::function throws.
    if (!starter.loggerExists || !starter.loggerExists()) return korvane::LoggerLaunch::NotThere;
    // Cleared so that an older error is not taken for the cause of a failed start; if it stays 0,
    // startFailed reports ENOEXEC.
    errno = 0;
    return starter.launch() ? korvane::LoggerLaunch::Started : korvane::LoggerLaunch::Failed;
  };
  policy.snapshotFailed = [](int error) {
    korvane::ReportSystemError(error != 0 ? error : EIO, "KorvaneDoc", 542, "CreateToolhelp32Snapshot");
  };
  policy.startFailed = [](int error) {
    korvane::ReportSystemError(error != 0 ? error : ENOEXEC, "KorvaneDoc", 588, kLogger);
  };
  korvane::StartLoggerWhenNoneRuns(processes, policy);
}

}  // namespace fathomel
