/*
 * Wraps a plain text edit so that its parent hears of each text change once, whether it came from
 * a key or from elsewhere. Keys are classified first, and those that end the edit never reach the
 * base class.
 */
#include "KRReport/ui/inplace/CCtrlTextBox.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include "KRReport/ui/inplace/EditorKeys.h"

namespace krreport {

bool CCtrlTextBox::CreateBox(QPointer<CCtrlTextBox>& box, RECT& rect, QWidget* parent, bool multiLine) {
  // This changes the caller's rectangle, which then matches the box's real height.
  rect.bottom += 2;
  delete box.data();
  if (parent == nullptr) return false;
  box = new CCtrlTextBox(parent, multiLine);
  box->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  return true;
}

CCtrlTextBox::CCtrlTextBox(QWidget* parent, bool multiLine)
    : QPlainTextEdit(parent), m_bSingleLine(!multiLine) {
  setObjectName(QString::number(m_nCtrlID));
  // A plain bordered edit: no scroll bars, lines wrap at the box's width.
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(1);
  setTabChangesFocus(false);
  hide();
  connect(this, &QPlainTextEdit::textChanged, this, &CCtrlTextBox::OnTextChanged);
}

std::u16string CCtrlTextBox::GetWindowText() const { return FromEditorText(toPlainText()); }

void CCtrlTextBox::SetWindowText(const std::u16string& text) {
  // Without the blocker, setPlainText would fire textChanged and OnTextChanged would report the
  // program's own text as an edit.
  const QSignalBlocker blocker(this);
  setPlainText(ToEditorText(text));
}

void CCtrlTextBox::keyPressEvent(QKeyEvent* event) {
  const EditorKey key = ClassifyEditorKey(*event, m_bSingleLine);
  if (!key.typed) {
    m_bShiftDown = static_cast<unsigned>(key.wParam);
    event->accept();
  } else {
    // Typing fires textChanged inside the base call. The flag mutes OnTextChanged meanwhile, so
    // the parent gets the one notice below, sent once the new text is in place.
    m_bInKey = true;
    QPlainTextEdit::keyPressEvent(event);
    m_bInKey = false;
  }
  if (key.notify) emit EditorNotify(key.wParam, key.lParam);
}

void CCtrlTextBox::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  emit SetFocusNotify();
}

void CCtrlTextBox::OnTextChanged() {
  if (!m_bInKey) emit EditorNotify(0, 0);
}

}  // namespace krreport
