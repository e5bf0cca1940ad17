#pragma once
// How windows run their modal dialogs: the programs run them; tests put in a
// runner that works the controls and answers as the operator would. Every
// window that opens a dialog takes one of these.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace korvane {
inline namespace widgets {

using DialogRunner = std::function<int(QDialog&)>;

// QDialog::exec.
DialogRunner ModalRunner();

// The file dialog run through `run`: `filter` as the dialog takes it
// ("Name (*.x);;..."), `suffix` added to a typed name without one, the
// dialog opened in the folder of `startPath` (stored). The chosen file as a
// stored path; empty on Cancel.
std::string ChooseStoredFile(const DialogRunner& run, QWidget* parent, bool save, const QString& filter,
                             const QString& suffix, const std::string& startPath);

// "Name (*.x)|*.x|..." (the Windows filter form) as the file dialog takes it.
QString DialogFilter(const QString& windowsFilter);

}  // namespace widgets
}  // namespace korvane
