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
#include "shared/process/GaugeProgram.h"

namespace calorin {

class CCalorinApp : public korvane::GaugeProgram {
 public:
  explicit CCalorinApp(CalorinInstance instance);

  // The template's calibration file for this program; without an entry the
  // default path, registered with an empty title.
  std::string RegisterCalibrationPath() const;

  const CalorinInstance& Instance() const { return m_instance; }

 private:
  CalorinInstance m_instance;
};

// Starts "Scrivo.exe", else "Murvale.exe", unless a process of either name
// runs; a start that fails both ways is reported. `launch` starts a program
// named as the suite names it and tells whether it started.
using ProgramLauncher = std::function<bool(std::string_view program)>;
void StartLoggerIfNeeded(korvane::CEnumProcess& processes, const ProgramLauncher& launch);
bool LaunchSuiteProgram(std::string_view program);

}  // namespace calorin
