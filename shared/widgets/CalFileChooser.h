#pragma once
// The file dialogs of a program's calibration import and export: "*.cal"
// files under the program's filter, the read-only box hidden, an existing
// file for opening, no overwrite prompt for saving. The answer is a stored
// path, empty when cancelled. Tests install a picker that answers without
// a dialog.

#include <functional>
#include <string>

class QWidget;

namespace korvane {
inline namespace widgets {

enum class CalFileMode { Open, Save };

using CalFilePicker = std::function<std::string(QWidget* parent, CalFileMode mode)>;

// `filter` in the "Name (*.cal)|*.cal||" form.
std::string PickCalFile(QWidget* parent, CalFileMode mode, const char* filter);
// Replaces the picker for the process; an empty one restores the file dialog.
void SetCalFilePicker(CalFilePicker picker);

}  // namespace widgets
}  // namespace korvane
