/*
 * Starts the logger when none runs and counts the running copies of the weight program, both from
 * a process snapshot. StartLogger supplies the launch and error steps, and the shared policy code
 * decides when to call them.
 */
#include "Weight/LoggerStart.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>

#include "Weight/HeftorFiles.h"
#include "Weight/ShowErrorMessage.h"
#include "platform/process/Launcher.h"
#include "shared/process/LoggerCheck.h"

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
  // errno is passed on straight after the failed snapshot, before another call can change it.
  ShowErrorMessage(errno, kSnapshotContext);
  return false;
}

}  // namespace

bool StartProgram(const std::filesystem::path& program) {
  return platform::launchProgram(program, {}).has_value();
}

void StartLogger(korvane::CEnumProcess& processes, const HeftorFiles& files, const ProgramStarter& start) {
  korvane::LoggerStartPolicy policy;
  // The launch step holds references to the parameters, so the policy must not outlive this call.
  policy.launch = [&files, &start] {
    std::filesystem::path logger;
    if (!files.GetLoggerPath(logger)) return korvane::LoggerLaunch::NotThere;
    return start(logger) ? korvane::LoggerLaunch::Started : korvane::LoggerLaunch::Failed;
  };
  policy.snapshotFailed = [](int error) { ShowErrorMessage(error, kSnapshotContext); };
  policy.startFailed = [](int error) { ShowErrorMessage(error, "Scrivo.exe"); };
  korvane::StartLoggerWhenNoneRuns(processes, policy);
}

// A failed snapshot also gives 0, after its error is shown, so 0 does not prove that no copy runs.
int CountRunningInstances(korvane::CEnumProcess& processes) {
  return TakeSnapshot(processes) ? CountNamed(processes, "Heftor.exe") : 0;
}

}  // namespace heftor
