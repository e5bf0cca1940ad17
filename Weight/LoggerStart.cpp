#include "Weight/LoggerStart.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>

#include "Weight/HeftorFiles.h"
#include "Weight/ShowErrorMessage.h"
#include "platform/process/Launcher.h"

namespace heftor {

namespace {

constexpr const char* kSnapshotContext = "CreateToolhelp32Snapshot";

int CountNamed(const korvane::CEnumProcess& processes, const char* exe) {
  return static_cast<int>(
      std::count_if(processes.Names().begin(), processes.Names().end(),
                    [exe](const std::string& name) { return ::strcasecmp(name.c_str(), exe) == 0; }));
}

bool TakeSnapshot(korvane::CEnumProcess& processes) {
  if (processes.Snapshot()) {
    return true;
  }
  ShowErrorMessage(errno, kSnapshotContext);
  return false;
}

}  // namespace

bool StartProgram(const std::filesystem::path& program) {
  return platform::launchProgram(program, {}).has_value();
}

void StartLogger(korvane::CEnumProcess& processes, const HeftorFiles& files, const ProgramStarter& start) {
  if (!TakeSnapshot(processes) || CountNamed(processes, "Scrivo.exe") > 0) {
    return;
  }
  std::filesystem::path logger;
  if (!files.GetLoggerPath(logger)) {
    return;
  }
  if (!start(logger)) {
    ShowErrorMessage(errno, "Scrivo.exe");
  }
}

int CountRunningInstances(korvane::CEnumProcess& processes) {
  return TakeSnapshot(processes) ? CountNamed(processes, "Heftor.exe") : 0;
}

}  // namespace heftor
