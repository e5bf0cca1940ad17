/*
 * Asks for a calibration file path, either through a picker installed for the process or through
 * the shared file chooser. The installed picker is tried first and gets the parent and mode, but
 * not the filter.
 */
#include "shared/widgets/CalFileChooser.h"

#include "shared/widgets/FileChooser.h"

namespace korvane {
inline namespace widgets {

namespace {

CalFilePicker& Picker() {
  // Built on first use, so it exists even when a picker is installed during static initialization.
  static CalFilePicker picker;
  return picker;
}

std::string RunCalFileDialog(QWidget* parent, CalFileMode mode, const char* filter) {
  FileChooser chooser;
  chooser.mode = mode == CalFileMode::Open ? ChooserMode::Open : ChooserMode::Save;
  chooser.caption = mode == CalFileMode::Open ? QStringLiteral("Open") : QStringLiteral("Save As");
  chooser.filter = QString::fromLatin1(filter);
  chooser.defaultExtension = QStringLiteral("cal");
  // Cancel arrives as nullopt and leaves as an empty string.
  return ChooseFile(ModalRunner(), parent, chooser).value_or(std::string());
}

}  // namespace

std::string PickCalFile(QWidget* parent, CalFileMode mode, const char* filter) {
  return Picker() ? Picker()(parent, mode) : RunCalFileDialog(parent, mode, filter);
}

void SetCalFilePicker(CalFilePicker picker) { Picker() = std::move(picker); }

}  // namespace widgets
}  // namespace korvane
