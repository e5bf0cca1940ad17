#include "Fathomel/document/LoggerStart.h"

#include <strings.h>
#include <cerrno>

#include "platform/process/Launcher.h"
#include "shared/errors/ReportSystemError.h"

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
  if (!processes.Snapshot()) {
    korvane::ReportSystemError(errno != 0 ? errno : EIO, "KorvaneDoc", 542, "CreateToolhelp32Snapshot");
    return;
  }
  for (const std::string& name : processes.Names()) {
    if (::strcasecmp(name.c_str(), kLogger) == 0) return;
  }
  if (!starter.loggerExists || !starter.loggerExists()) return;
  errno = 0;
  if (!starter.launch()) korvane::ReportSystemError(errno != 0 ? errno : ENOEXEC, "KorvaneDoc", 588, kLogger);
}

}  // namespace fathomel
