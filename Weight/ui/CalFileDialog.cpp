/*
 * Asks the user for a calibration file and returns its path in stored form, or an empty string
 * when the dialog is cancelled. A picker set through SetCalFilePicker() takes the dialog's place;
 * setting an empty one brings the dialog back.
 */
#include "Weight/ui/CalFileDialog.h"

#include <QFileDialog>

#include "platform/files/WindowsPath.h"

namespace heftor {

namespace {

constexpr const char* kFilter = "Weight Indicator Calibration File (*.cal)|*.cal||";

// The first name of "Name|pattern|...||", which carries its pattern.
QString DialogFilter() { return QString(kFilter).section('|', 0, 0); }

CalFilePicker& Picker() {
  static CalFilePicker picker;
  return picker;
}

std::string RunFileDialog(QWidget* parent, CalFileMode mode) {
  QFileDialog dialog(parent, mode == CalFileMode::Open ? "Open" : "Save As", QString(), DialogFilter());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDefaultSuffix("cal");
  if (mode == CalFileMode::Open) {
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // No question is asked here about replacing an existing file; its path is returned like a new
    // one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return platform::storedPath(dialog.selectedFiles().front().toStdString());
}

}  // namespace

std::string PickCalFile(QWidget* parent, CalFileMode mode) {
  return Picker() ? Picker()(parent, mode) : RunFileDialog(parent, mode);
}

void SetCalFilePicker(CalFilePicker picker) { Picker() = std::move(picker); }

}  // namespace heftor
