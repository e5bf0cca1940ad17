#pragma once
// The gauge window's process walks: starting the logger when none runs, and
// counting the running weight programs (for the winch marker). One walk of
// the process list serves both.

#include <filesystem>
#include <functional>
#include <optional>

#include "shared/process/CEnumProcess.h"

namespace heftor {

class HeftorFiles;

// Starts an executable by its path with no arguments; false when it could not start.
using ProgramStarter = std::function<bool(const std::filesystem::path& program)>;
bool StartProgram(const std::filesystem::path& program);

// StartLogger: when no "Scrivo.exe" runs and the logger lies where
// GetLoggerPath looks, starts it; no logger there starts nothing and shows
// nothing. A failed snapshot or start shows the program's error box.
void StartLogger(korvane::CEnumProcess& processes, const HeftorFiles& files,
                 const ProgramStarter& start = StartProgram);

// CountRunningInstances: the processes "Heftor.exe" (case ignored); 0, with
// the error box, when no snapshot can be taken.
int CountRunningInstances(korvane::CEnumProcess& processes);

}  // namespace heftor
