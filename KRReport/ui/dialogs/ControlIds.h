#pragma once
// Each control of a dialog carries its id as its object name, so the view,
// the help and the tests find it.

#include <QString>

namespace krreport {

template <typename W>
W* Named(W* widget, const char* id) {
  widget->setObjectName(QString::fromLatin1(id));
  return widget;
}

}  // namespace krreport
