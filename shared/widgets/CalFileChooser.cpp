#include "shared/widgets/CalFileChooser.h"

#include <QFileDialog>

#include "platform/files/WindowsPath.h"

namespace korvane {
inline namespace widgets {

namespace {

// The first name of "Name|pattern|...||", which carries its pattern.
QString DialogFilter(const char* filter) { return QString(filter).section('|', 0, 0); }

CalFilePicker& Picker() {
  static CalFilePicker picker;
  return picker;
}

std::string RunFileDialog(QWidget* parent, CalFileMode mode, const char* filter) {
  QFileDialog dialog(parent, mode == CalFileMode::Open ? "Open" : "Save As", QString(), DialogFilter(filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDefaultSuffix("cal");
  if (mode == CalFileMode::Open) {
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return platform::storedPath(dialog.selectedFiles().front().toStdString());
}

}  // namespace

std::string PickCalFile(QWidget* parent, CalFileMode mode, const char* filter) {
  return Picker() ? Picker()(parent, mode) : RunFileDialog(parent, mode, filter);
}

void SetCalFilePicker(CalFilePicker picker) { Picker() = std::move(picker); }

}  // namespace widgets
}  // namespace korvane
