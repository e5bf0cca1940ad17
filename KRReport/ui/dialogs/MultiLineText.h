#pragma once
// A text of several lines as the graph keeps it (lines ending in CR LF) and
// as an edit box of several lines shows it (LF only).

#include <QPlainTextEdit>
#include <QString>

namespace krreport {

inline void ShowLines(QPlainTextEdit* edit, const QString& stored) {
  edit->setPlainText(QString(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

inline QString StoredLines(const QPlainTextEdit* edit) {
  return edit->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

}  // namespace krreport
