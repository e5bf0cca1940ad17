#pragma once
// How windows run their modal dialogs: the programs run them; tests put in a
// runner that works the controls and answers as the operator would. Every
// window that opens a dialog takes one of these (file dialogs too:
// FileChooser.h).

#include <QDialog>
#include <functional>

namespace korvane {
inline namespace widgets {

using DialogRunner = std::function<int(QDialog&)>;

// QDialog::exec.
DialogRunner ModalRunner();

}  // namespace widgets
}  // namespace korvane
