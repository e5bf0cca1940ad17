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
#include "shared/process/LoggerCheck.h"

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

// Where the logger check's error boxes say they come from.
constexpr korvane::LoggerCheckSource kLoggerCheckSource{"CalorinDlg", 384, 429};

}  // namespace calorin
