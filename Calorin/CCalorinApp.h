#pragma once
// What the temperature program does before and around its window: one copy
// per instance (the process-map slot and a lock named after the application),
// the suite's folders, its entry in the calibration template, the notices to
// the logger, and starting the logger when none runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Calorin/CalorinInstance.h"
#include "shared/process/CEnumProcess.h"
#include "shared/process/GaugeProgramStartup.h"

namespace calorin {

class CCalorinApp {
 public:
  explicit CCalorinApp(CalorinInstance instance);

  // Takes the instance's slot; false when another running copy holds it
  // (the new copy then ends without a word).
  bool ClaimSlot();
  // Clears the slot when it still holds this process.
  void ReleaseSlot();

  // "C:\Vessikon", "C:\Vessikon\Korvane", "C:\Vessikon\Korvane\Calibration".
  static void CreateSuiteFolders();
  // The template's calibration file for this program; without an entry the
  // default path, registered with an empty title.
  std::string RegisterCalibrationPath() const;
  // Sets the entry (application name, path, title) when the template reads
  // and writes the template in any case.
  void RegisterTitle(const std::string& calibrationPath, const std::string& title) const;

  // The notices, with the slot as value.
  void PostGaugeOpened() const;
  void PostGaugeClosed() const;
  void PostDeviceChanged() const;
  void PostCalibrationChanged() const;

  const CalorinInstance& Instance() const { return m_instance; }

 private:
  CalorinInstance m_instance;
  korvane::GaugeProgramStartup m_startup;
};

// The suite's logger start, reported from this program's dialog source.
using ProgramLauncher = korvane::ProgramLauncher;
void StartLoggerIfNeeded(korvane::CEnumProcess& processes, const ProgramLauncher& launch);
using korvane::LaunchSuiteProgram;

}  // namespace calorin
