#pragma once
// The steps of the logger's start that come before its main dialog, and the
// launch list that the dialog starts once it is up.

#include <string>
#include <vector>

#include "Scrivo/CScrivo3App.h"
#include "Scrivo/programs/SuiteProcesses.h"
#include "Scrivo/startup/CScrivoLineInfo.h"

namespace scrivo {

// The command line read into a launch list; each argument (upper-cased), the
// parser's data-type lines and then each entry of the list (executable and
// argument run together) go to the message sink.
CScrivoLineInfo ParseLoggerCommandLine(CScrivo3App& app, const std::vector<std::string>& arguments);

// Starts each entry once, in order; the logger does not track them. A
// missing program is logged and the next one started.
void StartLaunchList(const SuiteProcesses& processes, const std::vector<COMMANDS_INFO>& launchList);

}  // namespace scrivo
