#pragma once
// The file dialogs of the calibration import and export: "*.cal" files, the
// read-only box hidden, an existing file for opening, no overwrite prompt
// for saving. The answer is a stored path, empty when cancelled. Tests
// install a picker that answers without a dialog.

#include <functional>
#include <string>

class QWidget;

namespace heftor {

enum class CalFileMode { Open, Save };

using CalFilePicker = std::function<std::string(QWidget* parent, CalFileMode mode)>;

std::string PickCalFile(QWidget* parent, CalFileMode mode);
// Replaces the picker for the process; an empty one restores the file dialog.
void SetCalFilePicker(CalFilePicker picker);

}  // namespace heftor
