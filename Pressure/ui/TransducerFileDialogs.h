#pragma once
// The file and folder choosers of the transducer commands: calibration
// files (the shared chooser under "Baromix Calibration File (*.cal)") and
// the Quartzdyne coefficient folder. They answer stored paths
// ("C:\..."), empty when cancelled.

#include <string>

#include "shared/widgets/DialogRunner.h"

class QWidget;

namespace baromix {

std::string ChooseCalFileToOpen(QWidget* parent);
std::string ChooseCalFileToSave(QWidget* parent);
// Starts in `current` (the process's current folder when it does not exist).
std::string ChooseCoefficientFolder(QWidget* parent, const std::string& current,
                                    const korvane::DialogRunner& run = korvane::ModalRunner());

}  // namespace baromix
