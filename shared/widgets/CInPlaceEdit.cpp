/*
 * Edits one cell's text in a line edit laid over the list's viewport. Keys pass through event
 * first, which takes Tab, then through keyPressEvent, which asks the list whether the key ends the
 * edit, then tries a move to another row, and only then types. The result leaves through
 * focusOutEvent, which calls the list's EndEdit; m_bEnded lets that happen once, and m_bESC
 * decides whether the text goes along.
 */
#include "shared/widgets/CInPlaceEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "shared/widgets/CGridCtrl.h"
#include "shared/widgets/ControlId.h"

namespace korvane {
inline namespace widgets {

CInPlaceEdit::CInPlaceEdit(CGridCtrl* list, int row, int column, const QString& text, const QRect& rect,
                           Qt::Alignment alignment, int controlId)
    : QLineEdit(list->viewport()), m_pList(list), m_iItem(row), m_iSubItem(column), m_sInitText(text) {
  WithControlId(this, controlId);
  setAlignment(alignment | Qt::AlignVCenter);
  setFont(list->font());
  setGeometry(rect);
  setText(text);
  show();
  // Follows show, since a hidden widget does not get the focus at once.
  setFocus(Qt::OtherFocusReason);
  selectAll();
}

bool CInPlaceEdit::KeptForEditor(const QKeyEvent* event) const {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
      return true;
    default:
      return event->modifiers().testFlag(Qt::ControlModifier);
  }
}

bool CInPlaceEdit::event(QEvent* event) {
  // Accepting the override makes Qt deliver the key as a plain key press instead of triggering a
  // shortcut or a default button.
  if (event->type() == QEvent::ShortcutOverride && KeptForEditor(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Tab moves the edit along the row rather than the focus along the dialog.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
      const bool shift = static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier);
      MoveByTab(key == Qt::Key_Backtab || shift);
      // Tab is used up even when there is no cell to move to, so the focus stays here.
      return true;
    }
  }
  return QLineEdit::event(event);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* event) {
  if (m_pList->EndEditByKey(event->key(), m_bESC) || MoveByKey(event)) return;
  QLineEdit::keyPressEvent(event);
  WidenToText();
}

void CInPlaceEdit::EditIfAllowed(int row, int column) {
  if (m_pList->CanEditCell(row, column)) m_pList->EditCell(row, column);
}

// Within the row only the direct neighbour is tried, and one that cannot be edited leaves the edit
// in place. Past the last column, if the list wraps, the next row is searched for its first
// editable cell: from row 3 to row 4, never further.
void CInPlaceEdit::MoveByTab(bool backwards) {
  if (backwards) {
    if (m_iSubItem > 0) EditIfAllowed(m_iItem, m_iSubItem - 1);
    return;
  }
  if (m_iSubItem + 1 < m_pList->columnCount()) {
    EditIfAllowed(m_iItem, m_iSubItem + 1);
    return;
  }
  const int next = m_iItem + 1;
  if (!m_pList->TabWrapsRows() || next >= m_pList->rowCount()) return;
  for (int column = 0; column < m_pList->columnCount(); ++column) {
    if (m_pList->CanEditCell(next, column)) {
      m_pList->EditCell(next, column);
      return;
    }
  }
}

// Returns true for its keys even when nothing moves, as for Up in row 0, so the line edit does not
// handle them too.
bool CInPlaceEdit::MoveByKey(const QKeyEvent* event) {
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const int last = m_pList->rowCount() - 1;
  int target = -1;
  if (ctrl && event->key() == Qt::Key_End)
    target = last;
  else if (ctrl && event->key() == Qt::Key_Home)
    target = 0;
  else if (event->key() == Qt::Key_Up)
    target = std::max(m_iItem - 1, 0);
  else if (event->key() == Qt::Key_Down)
    target = std::min(m_iItem + 1, last);
  else
    return false;
  if (target != m_iItem && target >= 0) EditIfAllowed(target, m_iSubItem);
  return true;
}

// Grows the editor up to the viewport's right edge and never shrinks it: at width 80, with 120
// wanted and room for 100, it becomes 100.
void CInPlaceEdit::WidenToText() {
  const int wanted = QFontMetrics(m_pList->font()).horizontalAdvance(text()) + 5;
  if (wanted <= width()) return;
  const int room = m_pList->viewport()->width() - x();
  resize(std::max(width(), std::min(wanted, room)), height());
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A context menu takes the focus only for a while.
  if (event->reason() == Qt::PopupFocusReason || m_bEnded) return;
  // Set before the call, so a further focus loss during EndEdit is not reported again.
  m_bEnded = true;
  m_pList->EndEdit(this, m_iItem, m_iSubItem, m_bESC ? std::nullopt : std::optional<QString>(text()));
}

}  // namespace widgets
}  // namespace korvane
