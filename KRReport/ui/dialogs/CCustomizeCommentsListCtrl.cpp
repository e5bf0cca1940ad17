/*
 * A comment list that can also be reordered, with a label prompt and empty text for new entries.
 * Adding and deleting the current item check the grid flags at the time of the call, so changing
 * the flags later takes effect at once.
 */
#include "KRReport/ui/dialogs/CCustomizeCommentsListCtrl.h"

namespace krreport {

namespace {
const CCommentsListBase::Texts kTemplateTexts{u"<Insert Label Here>",
                                              u"",
                                              u"<Insert Label Here>",
                                              u"",
                                              "Customize Comments",
                                              "Delete Description Label at cursor position.",
                                              "Insert Description Label at cursor position.",
                                              32807,
                                              32808,
                                              32809};
}

CCustomizeCommentsListCtrl::CCustomizeCommentsListCtrl(QWidget* parent)
    : CCommentsListBase(kTemplateTexts, korvane::GRID_REORDER | korvane::GRID_DELETE | korvane::GRID_INSERT,
                        parent) {}

int CCustomizeCommentsListCtrl::AddComment() {
  // -1 tells the caller that nothing was added.
  return HasFlag(korvane::GRID_INSERT) ? CCommentsListBase::AddComment() : -1;
}

void CCustomizeCommentsListCtrl::DeleteCurrentItem() {
  if (HasFlag(korvane::GRID_DELETE)) CCommentsListBase::DeleteCurrentItem();
}

void CCustomizeCommentsListCtrl::OnCellDoubleClick(int row, int) {
  // Only a double click outside the rows adds a comment.
  if (row < 0) AddComment();
}

// Builds the same action a drag would, so the indexes follow `OnReorderAction`: `to` names the row
// to land in front of, and a negative one means the end.
void CCustomizeCommentsListCtrl::MoveComment(int from, int to) {
  if (to == from || from < 0 || from >= rowCount()) return;
  korvane::GridAction action;
  action.kind = korvane::GridAction::kReorder;
  action.sourceIndex = from;
  action.targetIndex = to;
  OnReorderAction(action);
}

void CCustomizeCommentsListCtrl::RemoveAllComments() {
  m_comments.RemoveAll();
  setRowCount(0);
  // No row is left to be current.
  SetCurCell(-1, -1);
  emit commentsChanged();
}

}  // namespace krreport
