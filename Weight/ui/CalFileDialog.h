#pragma once
// The weight program's calibration file dialogs (the shared chooser with its filter).

#include <string>

#include "shared/widgets/CalFileChooser.h"

namespace heftor {

using korvane::CalFileMode;
using korvane::SetCalFilePicker;

inline std::string PickCalFile(QWidget* parent, CalFileMode mode) {
  return korvane::PickCalFile(parent, mode, "Weight Indicator Calibration File (*.cal)|*.cal||");
}

}  // namespace heftor
