/*
 * Connects command-line parsing to the application's message sink and passes the resulting launch
 * list to the process starter.
 */
#include "Scrivo/startup/LoggerStart.h"

namespace scrivo {

CScrivoLineInfo ParseLoggerCommandLine(CScrivo3App& app, const std::vector<std::string>& arguments) {
  // The returned object keeps this lambda, which holds app by reference, so app must outlive it.
  CScrivoLineInfo info([&app](const std::string& line) { app.WriteToSink(line); });
  info.ParseCommandLine(arguments);
  for (const COMMANDS_INFO& entry : info.m_aryLaunch) app.WriteToSink(entry.executable + entry.argument);
  return info;
}

void StartLaunchList(const SuiteProcesses& processes, const std::vector<COMMANDS_INFO>& launchList) {
  for (const COMMANDS_INFO& entry : launchList) processes.Start(entry.executable, entry.argument);
}

}  // namespace scrivo
