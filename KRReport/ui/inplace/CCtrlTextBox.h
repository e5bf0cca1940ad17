#pragma once
// The in-place text box over a graph text: a bordered edit that tells its
// parent of every keystroke (EditorKeys.h), so the graph always holds what
// the box shows. Enter breaks the line unless the box is single-line.

#include <QPlainTextEdit>
#include <QPointer>
#include <string>

#include "KRReport/graph/GraphTypes.h"

namespace krreport {

class CCtrlTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr unsigned kControlId = 1000;

  // Makes the box over `rect` (whose bottom grows by 2 pixels) as a child of
  // `parent`, destroying the one `box` holds first.
  static bool CreateBox(QPointer<CCtrlTextBox>& box, RECT& rect, QWidget* parent, bool multiLine);

  CCtrlTextBox(QWidget* parent, bool multiLine);

  std::u16string GetWindowText() const;
  // Replaces the text without telling the parent.
  void SetWindowText(const std::u16string& text);

  // Whether Shift was held with the last Esc, Tab or ending Enter.
  unsigned m_bShiftDown = 0;
  unsigned m_nCtrlID = kControlId;
  bool m_bSingleLine = false;

 signals:
  // WM_USER + 100 to the parent.
  void EditorNotify(quintptr wParam, qintptr lParam);
  // The box took the focus (EN_SETFOCUS).
  void SetFocusNotify();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Text changed other than by a key (the edit menu, a drop) also reaches the parent.
  void OnTextChanged();

  bool m_bInKey = false;
};

}  // namespace krreport
