/*
 * Starts the suite's programs, tells whether they run, and closes them, first by message and then,
 * if allowed, by ending the process. Each question about processes takes a new snapshot and
 * nothing is kept between calls, so an answer holds only for the moment it was taken. Programs are
 * known by process id, with the name as a second check where the id alone is not enough.
 */
#include "Scrivo/programs/SuiteProcesses.h"

#include <QLoggingCategory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeSender.h"
#include "platform/process/Launcher.h"
#include "shared/process/CEnumProcess.h"
#include "shared/process/WindowMessages.h"

namespace scrivo {
namespace {

Q_LOGGING_CATEGORY(lcPrograms, "korvane.programs")

std::optional<korvane::CEnumProcess> snapshot() {
  korvane::CEnumProcess processes;
  if (!processes.Snapshot()) return std::nullopt;
  return processes;
}

}  // namespace

SuiteProcesses::SuiteProcesses(std::filesystem::path installFolder)
    : m_installFolder(std::move(installFolder)) {}

SuiteProcesses::SuiteProcesses() : SuiteProcesses(platform::installFolder()) {}

std::optional<std::uint32_t> SuiteProcesses::Start(const std::string& executable,
                                                   const std::string& argument) const {
  std::optional<std::filesystem::path> program = platform::resolveProgram(m_installFolder, executable);
  if (!program) {
    qCWarning(lcPrograms, "%s: no such program in %s", executable.c_str(), m_installFolder.c_str());
    return std::nullopt;
  }
  std::vector<std::string> arguments;
  // An empty argument is left out, so the first instance starts with no argument instead of an
  // empty one.
  if (!argument.empty()) arguments.push_back(argument);
  std::optional<pid_t> pid = platform::launchProgram(*program, arguments);
  if (!pid) {
    qCWarning(lcPrograms, "%s could not be started", program->c_str());
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(*pid);
}

// False also when the snapshot fails, not only for an id that is not in it.
bool SuiteProcesses::IsListed(std::uint32_t processId) const {
  std::optional<korvane::CEnumProcess> processes = snapshot();
  return processes && processes->HasProcessId(processId);
}

// The system can give the id of an ended process to another one, so the name must match as well.
bool SuiteProcesses::IsProgram(std::uint32_t processId, const std::string& executable) const {
  std::optional<korvane::CEnumProcess> processes = snapshot();
  return processes && processes->HasProcessId(processId) &&
         korvane::CEnumProcess::NamesMatch(processes->GetProcessName(processId), executable);
}

bool SuiteProcesses::AnyRunning(std::span<const char* const> names) const {
  std::optional<korvane::CEnumProcess> processes = snapshot();
  if (!processes) return false;
  for (std::size_t i = 0; i < processes->Ids().size(); ++i) {
    for (const char* name : names) {
      // Ids and Names run in parallel, one index for both. A matching name is not enough: the
      // process must also listen for notices.
      if (korvane::CEnumProcess::NamesMatch(processes->Names()[i], name) &&
          platform::listensForNotices(static_cast<pid_t>(processes->Ids()[i]))) {
        return true;
      }
    }
  }
  return false;
}

// Asks the program to close once a round and returns true as soon as its id has left the process
// list. Without `mayEnd` a program that ignores the messages keeps running and the result is
// false.
bool SuiteProcesses::Close(std::uint32_t processId, const std::string& executable, bool mayEnd) const {
  for (int round = 0; round < m_timing.closeRounds; ++round) {
    const bool hasWindow = FindProcessTopWindow(processId).has_value();
    if (hasWindow) PostCloseToProcessWindows(processId);
    if (!IsListed(processId)) return true;
    std::this_thread::sleep_for(m_timing.closeRound);
    // A program without a window cannot be asked again, so further rounds are pointless. The test
    // comes after the pause, which gives one that has just closed its window time to exit before
    // it is ended.
    if (!hasWindow) break;
  }
  // Only a program the logger started is ended, and only while the id is
  // still that program's.
  if (mayEnd && IsProgram(processId, executable)) {
    platform::terminateProcess(static_cast<pid_t>(processId));
  }
  std::this_thread::sleep_for(m_timing.afterTerminate);
  // The list decides the result, not what the post or the termination returned.
  return !IsListed(processId);
}

// The first entry of the process's window list; nothing when the list is empty, which Close takes
// as having no window to ask.
std::optional<std::uint32_t> FindProcessTopWindow(std::uint32_t processId) {
  std::vector<platform::WindowEntry> windows = platform::readWindowList(static_cast<pid_t>(processId));
  if (windows.empty()) return std::nullopt;
  return windows.front().id;
}

// The message is addressed to the process id, not to the window FindProcessTopWindow found.
bool PostCloseToProcessWindows(std::uint32_t processId) {
  return platform::postMessage(static_cast<pid_t>(processId), korvane::WM_CLOSE, 0, 0);
}

}  // namespace scrivo
