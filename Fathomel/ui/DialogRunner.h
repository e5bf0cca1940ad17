#pragma once
// How the depth panel runs its modal dialogs: the program runs them, tests
// put in a runner that works the controls and answers as the operator would.

#include <QDialog>
#include <functional>

namespace fathomel {

using DialogRunner = std::function<int(QDialog&)>;

inline DialogRunner ModalRunner() {
  return [](QDialog& dialog) { return dialog.exec(); };
}

}  // namespace fathomel
