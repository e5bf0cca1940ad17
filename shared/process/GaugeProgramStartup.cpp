/*
 * Brings a gauge program up as a numbered instance: the command line yields the number, and the
 * number shapes the application name and file path. GaugeProgramStartup keeps a lock and a
 * process-map slot from a successful ClaimSlot until ReleaseSlot or destruction, and a check
 * supplied by the caller decides whether an old holder still counts. StartLoggerIfNeeded stands
 * apart from it and works on the process list and launcher passed in.
 */
#include "shared/process/GaugeProgramStartup.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/files/WindowsPath.h"
#include "platform/process/Launcher.h"
#include "platform/process/ProcessList.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/errors/ReportSystemError.h"
#include "shared/files/SuiteFolders.h"
#include "shared/process/CProcessMessage.h"

namespace korvane {
inline namespace process {
namespace {

bool StartsWithDigit(std::string_view text) {
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front()));
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

constexpr const char* kLogger = "Scrivo.exe";
constexpr const char* kOtherLogger = "Murvale.exe";

bool LoggerRuns(const CEnumProcess& processes) {
  // Whole names are compared, since CEnumProcess::HasProcessName looks at six characters and would
  // take "Scrivo2.exe" for the logger.
  return std::any_of(processes.Names().begin(), processes.Names().end(), [](const std::string& name) {
    return SameNameIgnoringCase(name, kLogger) || SameNameIgnoringCase(name, kOtherLogger);
  });
}

}  // namespace

int ParseInstanceArgument(const std::vector<std::string>& arguments, InstanceArgumentForm form,
                          int fallback) {
  for (const std::string& argument : arguments) {
    std::string_view text = argument;
    if (form == InstanceArgumentForm::SwitchAllowed && !text.empty() &&
        (text.front() == '/' || text.front() == '-')) {
      // One sign is removed: "/3" becomes "3", while "--3" becomes "-3" and fails the digit test
      // below.
      text.remove_prefix(1);
    }
    if (!StartsWithDigit(text)) {
      continue;
    }
    // strtol stops at the first non-digit, so "3abc" gives 3; "0" fails the range test and the
    // search moves on to the next argument.
    const long value = std::strtol(std::string(text).c_str(), nullptr, 10);
    if (value > 0 && value <= std::numeric_limits<int>::max()) {
      return static_cast<int>(value);
    }
  }
  return fallback;
}

GaugeProgramInstance::GaugeProgramInstance(std::string programName, int number, int slot)
    : m_strProgram(std::move(programName)), m_nInstance(number < 1 ? 1 : number), m_nSlot(slot) {}

std::string GaugeProgramInstance::ApplicationName() const {
  return m_nInstance > 1 ? m_strProgram + std::to_string(m_nInstance) : m_strProgram;
}

std::string GaugeProgramInstance::FilePath(std::string_view extension) const {
  // The instances of a program share one folder and the file name tells them apart: instance 3 of
  // "Baromix" with ".cal" ends in "Baromix\Baromix3.cal".
  return std::string(kCalibrationFolder.data()) + m_strProgram + "\\" + ApplicationName() +
         std::string(extension);
}

GaugeProgramStartup::GaugeProgramStartup(GaugeProgramInstance instance, HolderCheck isLiveHolder)
    : m_instance(std::move(instance)),
      m_isLiveHolder(std::move(isLiveHolder)),
      m_processId(static_cast<std::uint32_t>(::getpid())) {}

GaugeProgramStartup::~GaugeProgramStartup() { ReleaseSlot(); }

bool GaugeProgramStartup::ClaimSlot() {
  m_pLock = std::make_unique<platform::SingleInstance>(m_instance.ApplicationName());
  if (m_pLock->otherInstanceRuns()) {
    return false;
  }
  m_pMap = std::make_unique<CSharedProcessIDMap>();
  m_pMap->Create();
  // Nonzero means another process keeps the slot. The map object is then dropped, so ReleaseSlot
  // will not try to clear a slot that was not taken.
  if (m_pMap->ClaimSlot(m_instance.Slot(), m_processId, m_isLiveHolder) != 0) {
    m_pMap.reset();
    return false;
  }
  return true;
}

void GaugeProgramStartup::ReleaseSlot() {
  if (m_pMap) {
    m_pMap->ClearSlotIfOurs(m_instance.Slot(), m_processId);
    m_pMap.reset();
  }
  m_pLock.reset();
}

void GaugeProgramStartup::CreateSuiteFolders() {
  std::error_code error;
  const std::string root = kSuiteRoot;
  // Parents come first because create_directory makes one level at a time. An existing folder is
  // no error, and a failure goes into the error code instead of being thrown, so the loop goes on.
  for (const std::string& folder : {root, root + "\\Korvane", root + "\\Korvane\\Calibration"}) {
    std::filesystem::create_directory(platform::nativePath(folder), error);
  }
}

std::string GaugeProgramStartup::RegisterCalibrationPath(const std::string& defaultPath) const {
  CCalibrationTemplate calibrationTemplate;
  calibrationTemplate.ReadTemplateFile();
  std::string path;
  std::string title;
  if (calibrationTemplate.Lookup(m_instance.ApplicationName(), path, title) && !path.empty()) {
    return path;
  }
  RegisterTitle(defaultPath, "");
  return defaultPath;
}

void GaugeProgramStartup::RegisterTitle(const std::string& calibrationPath, const std::string& title) const {
  CCalibrationTemplate calibrationTemplate;
  if (calibrationTemplate.ReadTemplateFile()) {
    calibrationTemplate.SetEntry(m_instance.ApplicationName(), calibrationPath, title);
  }
  calibrationTemplate.WriteTemplateFile();
}

// The post runs in the calling thread: when a logger is found, CProcessMessage sleeps 100 ms
// before posting; with none it returns without the wait.
void GaugeProgramStartup::PostGaugeOpened() const { CProcessMessage().SendGaugeOpened(m_instance.Slot()); }

void GaugeProgramStartup::PostGaugeClosed() const { CProcessMessage().SendGaugeClosed(m_instance.Slot()); }

void GaugeProgramStartup::PostDeviceChanged() const {
  CProcessMessage().SendDeviceChanged(m_instance.Slot());
}

void GaugeProgramStartup::PostCalibrationChanged() const {
  CProcessMessage().SendCalibrationChanged(m_instance.Slot());
}

bool IsRunningProcess(std::uint32_t processId) {
  return platform::isProcessAlive(static_cast<pid_t>(processId));
}

GaugeProgramStartup::HolderCheck IsRunningProgram(std::string program) {
  // The closure owns its copy of the name, so the check stays usable after this function has
  // returned.
  return [program = std::move(program)](std::uint32_t processId) {
    const auto pid = static_cast<pid_t>(processId);
    return platform::isProcessAlive(pid) &&
           SameNameIgnoringCase(platform::processExecutableName(pid), program);
  };
}

void StartLoggerIfNeeded(CEnumProcess& processes, const ProgramLauncher& launch,
                         const LoggerStartSource& source) {
  // A failed snapshot leaves the earlier lists in place, so nothing is decided from them and no
  // logger is started.
  if (!processes.Snapshot()) {
    ReportSystemError(errno, source.file, source.snapshotLine, "CreateToolhelp32Snapshot");
    return;
  }
  if (LoggerRuns(processes)) {
    return;
  }
  if (!launch(kLogger) && !launch(kOtherLogger)) {
    ReportSystemError(errno, source.file, source.launchLine, "Korvane or Murvale");
  }
}

// Turns the launch result into the yes or no that ProgramLauncher asks for, so this function can
// be passed to StartLoggerIfNeeded.
bool LaunchSuiteProgram(std::string_view program) { return platform::launchSibling(program, {}).has_value(); }

}  // namespace process
}  // namespace korvane
