/*
 * Reads the instance number from the command line, claims that instance's slot in the shared
 * process map, works out the file paths and posts notices under the slot number. The map object
 * kept by ClaimSlot marks the slot as held; ReleaseSlot, which the destructor also runs, acts only
 * while that object exists.
 */
#include "Weight/CHeftorApp.h"

#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <limits>

#include "platform/process/ProcessList.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/files/SuiteFolders.h"
#include "shared/process/CProcessMessage.h"

namespace heftor {

namespace {

// The parameter as the framework hands it over: without a flag's "/" or "-".
std::string_view ParameterText(std::string_view argument) {
  if (!argument.empty() && (argument.front() == '/' || argument.front() == '-')) {
    argument.remove_prefix(1);
  }
  return argument;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && ::strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

// The digit test comes before strtol, which would also accept leading spaces and a sign. Only one
// prefix character is dropped, so "/2" gives 2 but "--2" is refused; "3x" reads as 3. On false,
// the instance keeps its value.
bool CWeightCommandLineInfo::ParseParam(const std::string& parameter, int& instance) {
  const std::string text(ParameterText(parameter));
  if (text.empty() || text.front() < '0' || text.front() > '9') {
    return false;
  }
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value <= 0 || value > std::numeric_limits<int>::max()) {
    return false;
  }
  instance = static_cast<int>(value);
  return true;
}

int CWeightCommandLineInfo::ParseInstance(const std::vector<std::string>& arguments) {
  int instance = 1;
  for (const std::string& argument : arguments) {
    ParseParam(argument, instance);
  }
  return instance;
}

// ClaimSlot hands this to the map to judge a slot's holder. Being alive is not enough, because the
// system can give an ended program's id to another process.
bool IsRunningWeightProgram(std::uint32_t processId) {
  const auto pid = static_cast<pid_t>(processId);
  if (!platform::isProcessAlive(pid)) {
    return false;
  }
  // Listed as the suite lists it: the executable "Heftor" is "Heftor.exe".
  const std::string program(korvane::RowOf(korvane::CopiedProgram::Heftor).program);
  const std::string name = platform::processExecutableName(pid);
  return SameIgnoringCase(name, program) || SameIgnoringCase(name, program + ".exe");
}

CHeftorApp::CHeftorApp(int instance)
    : m_processId(static_cast<std::uint32_t>(::getpid())), m_files(instance) {}

CHeftorApp::~CHeftorApp() { ReleaseSlot(); }

bool CHeftorApp::ClaimSlot() {
  m_pMap = std::make_unique<korvane::CSharedProcessIDMap>();
  m_pMap->Create();
  const std::uint32_t holder = m_pMap->ClaimSlot(Slot(), m_processId, IsRunningWeightProgram);
  // Another copy holds the slot; dropping the map makes a later ReleaseSlot do nothing.
  if (holder != 0) {
    m_pMap.reset();
    return false;
  }
  return true;
}

void CHeftorApp::ReleaseSlot() {
  if (m_pMap) {
    m_pMap->ClearSlotIfOurs(Slot(), m_processId);
    m_pMap.reset();
  }
}

void CHeftorApp::ResolvePaths() {
  korvane::CCalibrationTemplate calibrationTemplate("", korvane::kSuiteRoot);
  std::string path;
  std::string title;
  // The template must be read before the lookup; if either fails, the default piece is used.
  if (calibrationTemplate.ReadTemplateFile() && calibrationTemplate.Lookup(ApplicationName(), path, title)) {
    m_files.calibrationPath = path;
  } else {
    m_files.calibrationPath = m_files.Copy().calibrationPiece;
  }
  m_files.gaugePath = m_files.Copy().gaugePiece;
}

std::string CHeftorApp::GetCalibrationPath() {
  std::string path;
  m_files.GetCalibrationPath(path);
  return path;
}

// Notices carry the slot, not the instance: instances 2 and 3 both send 18.
void CHeftorApp::PostGaugeOpened() const { korvane::CProcessMessage().SendGaugeOpened(Slot()); }

void CHeftorApp::PostGaugeClosed() const { korvane::CProcessMessage().SendGaugeClosed(Slot()); }

void CHeftorApp::PostDeviceChanged() const { korvane::CProcessMessage().SendDeviceChanged(Slot()); }

void CHeftorApp::PostCalibrationChanged() const { korvane::CProcessMessage().SendCalibrationChanged(Slot()); }

}  // namespace heftor
