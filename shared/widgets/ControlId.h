#pragma once
// A control's numeric id is its object name: dialogs, menus and tests find a
// control by the id the command and dialog tables give it.

#include <QObject>
#include <QString>

namespace korvane {
inline namespace widgets {

// `control` named by `id`; returns it so a control can be made and named in one expression.
template <typename Control>
Control* WithControlId(Control* control, int id) {
  control->setObjectName(QString::number(id));
  return control;
}

// The child of `parent` named by `id`, or null.
template <typename Control>
Control* FindControl(const QObject& parent, int id) {
  return parent.findChild<Control*>(QString::number(id));
}

// The id `object` is named by, or 0 when its name is no number.
inline int ControlIdOf(const QObject& object) { return object.objectName().toInt(); }

}  // namespace widgets
}  // namespace korvane
