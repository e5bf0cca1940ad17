#pragma once
// The file and folder choosers of the transducer commands: calibration
// files (the shared chooser under "Baromix Calibration File (*.cal)") and
// the Quartzdyne coefficient folder. They answer stored paths
// ("C:\..."), empty when cancelled.

#include <string>

class QWidget;

namespace baromix {

std::string ChooseCalFileToOpen(QWidget* parent);
std::string ChooseCalFileToSave(QWidget* parent);
std::string ChooseCoefficientFolder(QWidget* parent, const std::string& current);

}  // namespace baromix
