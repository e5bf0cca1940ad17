/*
 * Sets up dialog buttons and keeps the Space key from pressing them. An event filter is put on the
 * dialog and each widget below it; it swallows Space on buttons and spreads itself to new children
 * as they are added.
 */
#include "shared/widgets/DialogButtons.h"
#include "shared/widgets/ControlId.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace korvane {
inline namespace widgets {

namespace {

class SpaceFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        // True stops the event here. Press and release are both swallowed for buttons, while edit
        // boxes still receive their spaces.
        return qobject_cast<QAbstractButton*>(watched) != nullptr &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
      case QEvent::ChildAdded:
        // The child may still be under construction, so only QObject calls are made on it now;
        // whether it is a button is asked when a key arrives.
        Watch(static_cast<QChildEvent*>(event)->child());
        return false;
      default:
        return false;
    }
  }

  void Watch(QObject* object) {
    if (!object->isWidgetType()) return;
    object->installEventFilter(this);
    // Widgets already nested below are covered here, since ChildAdded reports only direct children
    // added from now on.
    for (QObject* child : object->children()) Watch(child);
  }
};

}  // namespace

void KeepSpaceFromButtons(QWidget* dialog) {
  // The dialog owns the filter, which therefore lasts as long as the dialog.
  auto* filter = new SpaceFilter(dialog);
  filter->Watch(dialog);
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QPushButton* CommandButton(const QString& text, int id, QWidget* parent) {
  auto* button = WithControlId(new QPushButton(text, parent), id);
  // Otherwise the button would become the default one on getting the focus, and Enter would press
  // it.
  button->setAutoDefault(false);
  return button;
}

}  // namespace widgets
}  // namespace korvane
