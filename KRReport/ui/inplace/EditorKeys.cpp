/*
 * Sorts key presses into those that end an edit and those the control types, and converts line
 * breaks between the editor's form and the stored one.
 */
#include "KRReport/ui/inplace/EditorKeys.h"

#include <QKeyEvent>

namespace krreport {

namespace {

int EndingKey(const QKeyEvent& event, bool singleLine) {
  switch (event.key()) {
    case Qt::Key_Escape:
      return kKeyEsc;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab. Both return the Tab code, and the Shift flag tells them
    // apart: Shift+Tab gives wParam 1 and lParam 9.
    case Qt::Key_Backtab:
      return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Zero means the key does not end the edit, so Enter in a multi-line box is typed.
      return singleLine ? kKeyEnter : 0;
    default:
      return 0;
  }
}

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

}  // namespace

EditorKey ClassifyEditorKey(const QKeyEvent& event, bool singleLine) {
  EditorKey key;
  if (const int ending = EndingKey(event, singleLine); ending != 0) {
    key.typed = false;
    key.notify = true;
    key.wParam = (event.modifiers() & Qt::ShiftModifier) != 0 ? 1 : 0;
    key.lParam = ending;
    return key;
  }
  // Characters (Backspace and control characters included) and Delete change
  // the text; moving the caret does not.
  key.notify = !event.text().isEmpty() || event.key() == Qt::Key_Delete || IsEnter(event);
  key.wParam = IsEnter(event) ? kKeyEnter : 0;
  return key;
}

QString ToEditorText(const std::u16string& text) {
  QString shown = QString::fromStdU16String(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

std::u16string FromEditorText(const QString& text) {
  QString stored = text;
  // Separators become "\n" first so that the next replacement expands them too; "a\nb" is stored
  // as "a\r\nb".
  stored.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return stored.toStdU16String();
}

}  // namespace krreport
