#pragma once
// Starts the logger when no process named "Scrivo.exe" (the whole name,
// without regard to case) runs: the sibling executable of the install
// folder, with an argument list.

#include <functional>
#include <string_view>

#include "shared/process/CEnumProcess.h"

namespace fathomel {

struct LoggerStarter {
  // The running processes; nothing when no list can be taken.
  korvane::CEnumProcess::ProcessSource processes = platform::listOwnProcesses;  // this user's only
  // Whether the logger executable is there to start.
  std::function<bool()> loggerExists;
  // Starts it; false when that failed (errno tells why).
  std::function<bool()> launch;
};

// The install folder's "Scrivo" and launchSibling.
LoggerStarter InstallFolderLogger();

// Reports a failed snapshot or start through ReportSystemError.
void StartLogger(const LoggerStarter& starter);

}  // namespace fathomel
