/*
 * Lets one copy of a gauge program run per slot and ties it to the rest of the suite. ClaimSlot
 * takes the application's lock first and then its entry in the shared process map; a successful
 * claim keeps both until ReleaseSlot, which the destructor also calls. The calibration template is
 * read and written under the application name, and the notices to the logger go out through a
 * temporary CProcessMessage.
 */
#include "shared/process/GaugeProgram.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/process/ProcessList.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/files/SuiteFolders.h"
#include "shared/process/CProcessMessage.h"

namespace korvane {
inline namespace process {
namespace {

bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  // The length test must come first: std::equal takes its length from the prefix alone and would
  // run past the end of a shorter text.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

GaugeProgram::GaugeProgram(ProgramCopy copy)
    : m_copy(std::move(copy)), m_processId(static_cast<std::uint32_t>(::getpid())) {}

GaugeProgram::~GaugeProgram() { ReleaseSlot(); }

bool GaugeProgram::HolderRuns(std::uint32_t processId) const {
  const auto pid = static_cast<pid_t>(processId);
  if (!platform::isProcessAlive(pid)) {
    return false;
  }
  return BeginsWithIgnoringCase(platform::processExecutableName(pid), m_copy.program);
}

bool GaugeProgram::ClaimSlot() {
  m_pLock = std::make_unique<platform::SingleInstance>(ApplicationName());
  // On a first claim m_pMap is still null here, so a later ReleaseSlot drops the lock object and
  // leaves the other copy's slot alone.
  if (m_pLock->otherInstanceRuns()) {
    return false;
  }
  m_pMap = std::make_unique<CSharedProcessIDMap>();
  m_pMap->Create();
  const std::uint32_t holder =
      m_pMap->ClaimSlot(Slot(), m_processId, [this](std::uint32_t pid) { return HolderRuns(pid); });
  if (holder != 0) {
    m_pMap.reset();
    return false;
  }
  return true;
}

void GaugeProgram::ReleaseSlot() {
  if (m_pMap) {
    // The slot is cleared before the lock goes, so a copy that gets the lock next does not find
    // this process id still listed.
    m_pMap->ClearSlotIfOurs(Slot(), m_processId);
    m_pMap.reset();
  }
  m_pLock.reset();
}

// The korvane:: prefix picks the free function; without it the call would find this member and
// recurse without end.
void GaugeProgram::CreateSuiteFolders() { korvane::CreateSuiteFolders(); }

std::string GaugeProgram::RegisterCalibrationPath() const {
  std::string defaultPath = m_copy.CalibrationPath();
  CCalibrationTemplate calibrationTemplate;
  calibrationTemplate.ReadTemplateFile();
  std::string path;
  std::string title;
  // An entry without a path names no file: the default one is registered.
  if (calibrationTemplate.Lookup(ApplicationName(), path, title) && !path.empty()) {
    return path;
  }
  RegisterTitle(defaultPath, "");
  return defaultPath;
}

void GaugeProgram::RegisterTitle(const std::string& calibrationPath, const std::string& title) const {
  CCalibrationTemplate calibrationTemplate;
  if (calibrationTemplate.ReadTemplateFile()) {
    calibrationTemplate.SetEntry(ApplicationName(), calibrationPath, title);
  }
  calibrationTemplate.WriteTemplateFile();
}

void GaugeProgram::PostGaugeOpened() const { CProcessMessage().SendGaugeOpened(Slot()); }

void GaugeProgram::PostGaugeClosed() const { CProcessMessage().SendGaugeClosed(Slot()); }

void GaugeProgram::PostDeviceChanged() const { CProcessMessage().SendDeviceChanged(Slot()); }

void GaugeProgram::PostCalibrationChanged() const { CProcessMessage().SendCalibrationChanged(Slot()); }

void GaugeProgram::PostResetValue() const { CProcessMessage().SendResetValue(Slot()); }

}  // namespace process
}  // namespace korvane
