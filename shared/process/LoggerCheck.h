#pragma once
// Starting the logger when none runs, the one walk every program that needs
// the logger makes: take the list of this user's processes, look for a
// logger by name (case ignored), and start one when none is found. Each
// program says which names count, how it starts the logger and how it tells
// a failure. The gauge programs' check below: when neither "Scrivo.exe" nor
// "Murvale.exe" runs, start "Scrivo.exe", else "Murvale.exe", from the
// install folder; a snapshot or start that fails is reported in the
// program's system error box.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/process/CEnumProcess.h"

namespace korvane {
inline namespace process {

enum class LoggerLaunch {
  Started,
  Failed,    // errno tells why
  NotThere,  // no logger to start: nothing is told
};

struct LoggerStartPolicy {
  // The process names that count as a running logger.
  std::vector<std::string> runningNames{"Scrivo.exe"};
  std::function<LoggerLaunch()> launch;
  // Told errno as the failed step left it.
  std::function<void(int error)> snapshotFailed;
  std::function<void(int error)> startFailed;
};

// Runs `policy.launch` when the snapshot succeeds and names none of `runningNames`.
void StartLoggerWhenNoneRuns(CEnumProcess& processes, const LoggerStartPolicy& policy);

// Whether `processes` (as last snapshot) names `exe`, case ignored.
bool ProcessNamed(const CEnumProcess& processes, std::string_view exe);

// Where the error boxes say they come from: the caller's source file and
// the lines of the snapshot and of the start.
struct LoggerCheckSource {
  const char* file = "";
  int snapshotLine = 0;
  int startLine = 0;
};

// Starts a program named as the suite names it; tells whether it started.
using ProgramLauncher = std::function<bool(std::string_view program)>;
void StartLoggerIfNeeded(CEnumProcess& processes, const ProgramLauncher& launch,
                         const LoggerCheckSource& source);
bool LaunchSuiteProgram(std::string_view program);

}  // namespace process
}  // namespace korvane
