#include "Scrivo/startup/LoggerStart.h"

#include <filesystem>

#include "Scrivo/settings/LoggerValues.h"
#include "platform/files/WindowsPath.h"
#include "platform/time/Clock.h"

namespace scrivo {

CScrivoLineInfo ParseLoggerCommandLine(CScrivo3App& app, const std::vector<std::string>& arguments) {
  CScrivoLineInfo info([&app](const std::string& line) { app.WriteToSink(line); });
  info.ParseCommandLine(arguments);
  for (const COMMANDS_INFO& entry : info.m_aryLaunch) app.WriteToSink(entry.executable + entry.argument);
  return info;
}

std::string MakeRecordingFileName() {
  const platform::FileTime now = platform::clock().systemTimeAsFileTime();
  const std::string folder = GetDataFolder() + platform::formatLocalTime(now, "%Y-%m-%d");
  std::error_code ec;
  std::filesystem::create_directories(platform::nativePath(folder), ec);
  return folder + "\\KRData" + platform::formatLocalTime(now, "-%H%M") + ".krr";
}

void StartLaunchList(const SuiteProcesses& processes, const std::vector<COMMANDS_INFO>& launchList) {
  for (const COMMANDS_INFO& entry : launchList) processes.Start(entry.executable, entry.argument);
}

}  // namespace scrivo
