#include "Pressure/ui/CalFileChooser.h"

#include <QFileDialog>

#include "platform/files/WindowsPath.h"

namespace baromix {

namespace {

constexpr const char* kFilter = "Baromix Calibration File (*.cal)|*.cal||";

// Qt's form of the filter: its text only (the text names the pattern).
QString QtFilter() { return QString(kFilter).section('|', 0, 0); }

std::string Stored(const QString& native) {
  return native.isEmpty() ? std::string() : platform::storedPath(native.toStdString());
}

}  // namespace

std::string ChooseCalFileToOpen(QWidget* parent) {
  return Stored(QFileDialog::getOpenFileName(parent, QString(), QString(), QtFilter()));
}

std::string ChooseCalFileToSave(QWidget* parent) {
  QFileDialog dialog(parent, QString(), QString(), QtFilter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("cal");
  return dialog.exec() == QDialog::Accepted ? Stored(dialog.selectedFiles().value(0)) : std::string();
}

std::string ChooseCoefficientFolder(QWidget* parent, const std::string& current) {
  const QString start = QString::fromStdString(platform::nativePath(current).string());
  return Stored(QFileDialog::getExistingDirectory(parent, "Select Quartzdyne Calibration folder", start));
}

}  // namespace baromix
