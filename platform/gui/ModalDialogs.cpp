#include "platform/gui/ModalDialogs.h"

#include <QApplication>
#include <QDialog>

namespace platform {
inline namespace gui {

void closeModalDialogs() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    // Hiding a dialog ends its exec() loop, also for a box without a Cancel button.
    if (dialog != nullptr && dialog->isVisible() && dialog->isModal()) dialog->hide();
  }
}

}  // namespace gui
}  // namespace platform
