/*
 * Supplies the texts and command ids for a list that allows deleting and inserting but no
 * reordering, and adds ways to fill it from code. Changes go into `m_comments` first and are then
 * shown in the row. A double click on a label opens the edit box directly, because `EditsOnClick`
 * admits only the text column.
 */
#include "KRReport/ui/dialogs/CCommentsListCtrl.h"

#include <QMouseEvent>

namespace krreport {

namespace {
const CCommentsListBase::Texts kCommentTexts{u"",
                                             u"<Add your description here>",
                                             u"",
                                             u"<Insert your Description here>",
                                             "Graph Comments",
                                             "Delete comment at cursor position.",
                                             "Insert comment at cursor position.",
                                             32804,
                                             32805,
                                             32806};
}

CCommentsListCtrl::CCommentsListCtrl(QWidget* parent)
    : CCommentsListBase(kCommentTexts, korvane::GRID_DELETE | korvane::GRID_INSERT, parent) {}

// Unlike `AddComment`, leaves the current row and the selection alone.
int CCommentsListCtrl::AddCommentWithText(const QString& label, const QString& text) {
  m_comments.Add(label.toStdU16String(), text.toStdU16String());
  const int last = m_comments.GetCount() - 1;
  WriteRow(last, true);
  emit commentsChanged();
  return last;
}

// `row` says only where comment 0 is displayed; a row outside the grid still changes the comment.
// An absent text keeps its old value, and an empty list is left as it is without a signal.
void CCommentsListCtrl::SetFirstComment(int row, const std::optional<QString>& label,
                                        const std::optional<QString>& text) {
  CGraphComment* first = m_comments.GetCount() > 0 ? m_comments.GetAt(0) : nullptr;
  if (first == nullptr) return;
  if (label) first->m_strLabel = label->toStdU16String();
  if (text) first->m_strText = text->toStdU16String();
  // Both cells must exist here, as they do in rows made by `WriteRow`.
  if (row >= 0 && row < rowCount()) {
    item(row, kLabelColumn)->setText(QString::fromStdU16String(first->m_strLabel));
    item(row, kTextColumn)->setText(QString::fromStdU16String(first->m_strText));
  }
  emit commentsChanged();
}

// A label is edited by double click only (a click edits the text).
void CCommentsListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  EndClickForDoubleClick();
  const QModelIndex hit = indexAt(event->position().toPoint());
  // Double clicks on other columns end here and are not passed to the base class.
  if (!hit.isValid() || hit.column() != kLabelColumn) return;
  SetCurCell(hit.row(), hit.column());
  EditTextCell(hit.row(), hit.column(), kEditBoxId);
}

}  // namespace krreport
