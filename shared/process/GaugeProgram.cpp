#include "shared/process/GaugeProgram.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/files/WindowsPath.h"
#include "platform/process/ProcessList.h"
#include "platform/text/CLocaleText.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/files/SuiteFolders.h"
#include "shared/process/CProcessMessage.h"

namespace korvane {
inline namespace process {
namespace {

bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

int ParseInstanceNumber(const std::vector<std::string>& arguments, int fallback) {
  for (const std::string& given : arguments) {
    // The framework hands a flag over without its leading "/" or "-".
    const bool flag = !given.empty() && (given.front() == '/' || given.front() == '-');
    const std::string argument = flag ? given.substr(1) : given;
    if (argument.empty() || !std::isdigit(static_cast<unsigned char>(argument.front()))) {
      continue;
    }
    const long value = std::strtol(argument.c_str(), nullptr, 10);
    if (value > 0 && value <= std::numeric_limits<int>::max()) {
      return static_cast<int>(value);
    }
  }
  return fallback;
}

std::string InstanceApplicationName(const std::string& program, int instance) {
  return instance > 1 ? platform::formatC("%s%d", program.c_str(), instance) : program;
}

std::string InstanceFilePath(const std::string& folder, const std::string& program, int instance,
                             const std::string& extension) {
  return std::string(kCalibrationFolder.data()) + folder + "\\" + InstanceApplicationName(program, instance) +
         extension;
}

GaugeProgram::GaugeProgram(std::string applicationName, int slot, std::string slotHolder)
    : m_strApplicationName(std::move(applicationName)),
      m_nSlot(slot),
      m_strSlotHolder(std::move(slotHolder)),
      m_processId(static_cast<std::uint32_t>(::getpid())) {}

GaugeProgram::~GaugeProgram() { ReleaseSlot(); }

bool GaugeProgram::HolderRuns(std::uint32_t processId) const {
  const auto pid = static_cast<pid_t>(processId);
  if (!platform::isProcessAlive(pid)) {
    return false;
  }
  return m_strSlotHolder.empty() ||
         BeginsWithIgnoringCase(platform::processExecutableName(pid), m_strSlotHolder);
}

bool GaugeProgram::ClaimSlot() {
  m_pLock = std::make_unique<platform::SingleInstance>(m_strApplicationName);
  if (m_pLock->otherInstanceRuns()) {
    return false;
  }
  m_pMap = std::make_unique<CSharedProcessIDMap>();
  m_pMap->Create();
  const std::uint32_t holder =
      m_pMap->ClaimSlot(m_nSlot, m_processId, [this](std::uint32_t pid) { return HolderRuns(pid); });
  if (holder != 0) {
    m_pMap.reset();
    return false;
  }
  return true;
}

void GaugeProgram::ReleaseSlot() {
  if (m_pMap) {
    m_pMap->ClearSlotIfOurs(m_nSlot, m_processId);
    m_pMap.reset();
  }
  m_pLock.reset();
}

void GaugeProgram::CreateSuiteFolders() { korvane::CreateSuiteFolders(); }

std::string GaugeProgram::RegisterCalibrationPath(const std::string& defaultPath) const {
  CCalibrationTemplate calibrationTemplate;
  calibrationTemplate.ReadTemplateFile();
  std::string path;
  std::string title;
  if (calibrationTemplate.Lookup(m_strApplicationName, path, title)) {
    return path;
  }
  RegisterTitle(defaultPath, "");
  return defaultPath;
}

void GaugeProgram::RegisterTitle(const std::string& calibrationPath, const std::string& title) const {
  CCalibrationTemplate calibrationTemplate;
  if (calibrationTemplate.ReadTemplateFile()) {
    calibrationTemplate.SetEntry(m_strApplicationName, calibrationPath, title);
  }
  calibrationTemplate.WriteTemplateFile();
}

void GaugeProgram::PostGaugeOpened() const { CProcessMessage().SendGaugeOpened(m_nSlot); }

void GaugeProgram::PostGaugeClosed() const { CProcessMessage().SendGaugeClosed(m_nSlot); }

void GaugeProgram::PostDeviceChanged() const { CProcessMessage().SendDeviceChanged(m_nSlot); }

void GaugeProgram::PostCalibrationChanged() const { CProcessMessage().SendCalibrationChanged(m_nSlot); }

void GaugeProgram::PostResetValue() const { CProcessMessage().SendResetValue(m_nSlot); }

}  // namespace process
}  // namespace korvane
