#pragma once
// Finding a dialog's controls by id and acting on them as the operator does.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "KRReport/graph/CGraph.h"
#include "platform/files/Archive.h"

namespace krreport::test {

template <typename W>
W* Control(QWidget& dialog, const char* id) {
  W* widget = dialog.findChild<W*>(QString::fromLatin1(id));
  EXPECT_NE(widget, nullptr) << "no control " << id;
  return widget;
}

// Replaces the field's text by typing.
inline void TypeInto(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(edit, &erase);
  for (const QChar ch : text) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &key);
  }
}

// Replaces the box's text by typing; "\n" is the Enter key.
inline void TypeInto(QPlainTextEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(edit, &erase);
  for (const QChar ch : text) {
    QKeyEvent key(QEvent::KeyPress, ch == u'\n' ? Qt::Key_Return : 0, Qt::NoModifier,
                  ch == u'\n' ? QStringLiteral("\r") : QString(ch));
    QApplication::sendEvent(edit, &key);
  }
}

// Chooses an item as the operator does (the list's "activated" notice).
inline void Choose(QComboBox* combo, int index) {
  combo->setCurrentIndex(index);
  emit combo->activated(index);
}

inline platform::Archive::Bytes RecordBytes(CGraph& graph) {
  platform::Archive ar = platform::Archive::forStoring();
  graph.SerializeRecord(ar, 7);
  return ar.bytes();
}

}  // namespace krreport::test
