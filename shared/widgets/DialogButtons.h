#pragma once
// Buttons of the calibration and gauge dialogs.

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QString;
class QWidget;

namespace korvane {
inline namespace widgets {

// The Space key no longer presses any button below `dialog` (a stray Space
// must not capture, delete or apply); buttons added later are covered too.
void KeepSpaceFromButtons(QWidget* dialog);

// OK and Cancel wired to the dialog's accept and reject, named by their
// control ids "1" and "2".
QDialogButtonBox* OkCancelButtons(QDialog* dialog);
// A push button named by its control id.
QPushButton* CommandButton(const QString& text, int id, QWidget* parent);

}  // namespace widgets
}  // namespace korvane
