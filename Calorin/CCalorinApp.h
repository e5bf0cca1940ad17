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
#include <vector>

#include "shared/process/CEnumProcess.h"
#include "shared/process/GaugeProgram.h"
#include "shared/process/LoggerCheck.h"

namespace calorin {

class CCalorinLineInfo {
 public:
  // The first parameter that starts with a decimal digit and reads as an
  // integer above 0 is the instance number; the others are left to Qt.
  static int ParseInstance(const std::vector<std::string>& arguments, int fallback = 1);
};

// Up to four copies run side by side (slots 7 to 10; any other instance
// shares slot 7), each with its own calibration and window.
class CCalorinApp : public korvane::GaugeProgram {
 public:
  explicit CCalorinApp(int instance);
};

// Where the logger check's error boxes say they come from.
constexpr korvane::LoggerCheckSource kLoggerCheckSource{"CalorinDlg", 384, 429};

}  // namespace calorin
