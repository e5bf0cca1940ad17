#pragma once
// What a key does in an in-place editor and what the view is told of it. The
// keys that end an edit (Esc, Tab, and Enter in a single-line box) are not
// typed: the view only hears of them. Every other key is typed first and the
// view then copies the text into the graph.

#include <QString>
#include <QtGlobal>
#include <string>

class QKeyEvent;

namespace krreport {

// The message the editors send their parent after a keystroke (WM_USER + 100).
inline constexpr int kEditorNotify = 0x0400 + 100;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;
inline constexpr int kKeyTab = 9;

struct EditorKey {
  bool typed = true;    // the control handles the key
  bool notify = false;  // the parent is told afterwards
  quintptr wParam = 0;  // Shift for an ending key, 13 for a typed Enter
  qintptr lParam = 0;   // the ending key
};

EditorKey ClassifyEditorKey(const QKeyEvent& event, bool singleLine);

// The edit control keeps lines as "\r\n" (what the graph and its files hold);
// Qt's text controls use "\n".
QString ToEditorText(const std::u16string& text);
std::u16string FromEditorText(const QString& text);

}  // namespace krreport
