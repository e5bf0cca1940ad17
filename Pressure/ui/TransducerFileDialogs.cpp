/*
 * Binds the shared file and folder choosers to the pressure program's filter and caption, and
 * turns their answers into plain path strings for the callers.
 */
#include "Pressure/ui/TransducerFileDialogs.h"

#include "shared/widgets/CalFileChooser.h"
#include "shared/widgets/FileChooser.h"

namespace baromix {

namespace {

// Description and pattern are separated by a bar, and a double bar ends the list.
constexpr const char* kFilter = "Baromix Calibration File (*.cal)|*.cal||";

}  // namespace

std::string ChooseCalFileToOpen(QWidget* parent) {
  return korvane::PickCalFile(parent, korvane::CalFileMode::Open, kFilter);
}

std::string ChooseCalFileToSave(QWidget* parent) {
  return korvane::PickCalFile(parent, korvane::CalFileMode::Save, kFilter);
}

std::string ChooseCoefficientFolder(QWidget* parent, const std::string& current,
                                    const korvane::DialogRunner& run) {
  korvane::FileChooser chooser;
  chooser.mode = korvane::ChooserMode::Folder;
  chooser.caption = QStringLiteral("Select Quartzdyne Calibration folder");
  chooser.folder = current;
  // A cancelled choice has no value and becomes the empty string, which OnFolder skips.
  return korvane::ChooseFile(run, parent, chooser).value_or(std::string());
}

}  // namespace baromix
