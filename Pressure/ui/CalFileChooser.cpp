/*
 * Puts the program's own filter and title on the shared file chooser and Qt's folder dialog. The
 * folder chooser converts the stored path to a native one for the dialog and converts the answer
 * back.
 */
#include "Pressure/ui/CalFileChooser.h"

#include <QFileDialog>

#include "platform/files/WindowsPath.h"
#include "shared/widgets/CalFileChooser.h"

namespace baromix {

namespace {

constexpr const char* kFilter = "Baromix Calibration File (*.cal)|*.cal||";

}  // namespace

std::string ChooseCalFileToOpen(QWidget* parent) {
  return korvane::PickCalFile(parent, korvane::CalFileMode::Open, kFilter);
}

std::string ChooseCalFileToSave(QWidget* parent) {
  return korvane::PickCalFile(parent, korvane::CalFileMode::Save, kFilter);
}

std::string ChooseCoefficientFolder(QWidget* parent, const std::string& current) {
  const QString start = QString::fromStdString(platform::nativePath(current).string());
  const QString chosen =
      QFileDialog::getExistingDirectory(parent, "Select Quartzdyne Calibration folder", start);
  // An empty answer means cancelled and is returned as such, without going through storedPath().
  return chosen.isEmpty() ? std::string() : platform::storedPath(chosen.toStdString());
}

}  // namespace baromix
