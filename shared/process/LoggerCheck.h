#pragma once
// The gauge programs' logger check: when neither "Scrivo.exe" nor
// "Murvale.exe" runs, start "Scrivo.exe", else "Murvale.exe", from the
// install folder; a snapshot or start that fails is reported in the
// program's system error box.

#include <functional>
#include <string_view>

#include "shared/process/CEnumProcess.h"

namespace korvane {
inline namespace process {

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
