/*
 * Keeps the grid's rows and `m_comments` in step by position: row i shows comment i. Adding,
 * inserting and deleting change the collection first and the rows after it, because `WriteRow`
 * reads the comment back from the collection. Typed text comes in through `ValidateEdit`, drags
 * through `OnReorderAction`, and menu commands act on the current cell that `MakeContextMenu`
 * sets. These paths emit `commentsChanged`, while `SetComments` and `FillFromComments` emit
 * nothing. After `SetComments` the rows are stale until `FillFromComments` runs.
 */
#include "KRReport/ui/dialogs/CCommentsListBase.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>
#include <memory>

#include "shared/widgets/CInPlaceEdit.h"
#include "shared/widgets/ControlId.h"

namespace krreport {

using korvane::GRID_DELETE;
using korvane::GRID_INSERT;

// `m_texts` copies the struct but not its strings, so the texts passed in must outlive the list.
CCommentsListBase::CCommentsListBase(const Texts& texts, unsigned flags, QWidget* parent)
    : korvane::CGridCtrl(parent), m_texts(texts) {
  SetGridFlags(flags);
  SetEditLabels(true);
  SetTabWrapsRows(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setShowGrid(true);
  setWordWrap(false);
  setColumnCount(3);
  const QStringList headings{QString(), tr("Label"), tr("Comment")};
  for (int column = 0; column < 3; ++column) {
    auto* heading = new QTableWidgetItem(headings[column]);
    heading->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, heading);
  }
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

// The columns share the width the list has when it first shows.
void CCommentsListBase::showEvent(QShowEvent* event) {
  korvane::CGridCtrl::showEvent(event);
  // Later shows skip this, so widths changed since the first show are kept.
  if (!m_bColumnsSet) SetUpColumns();
}

void CCommentsListBase::SetUpColumns() {
  m_bColumnsSet = true;
  const int width = viewport()->width();
  setColumnWidth(0, width / 24);
  setColumnWidth(1, width / 5);
  // Takes what the two integer divisions leave, so the three widths add up to the viewport: 490
  // pixels give 20, 98 and 372.
  setColumnWidth(2, width - width / 5 - width / 24);
}

// The comment must already stand at index `row` of the collection, or the row reads "Unknown". The
// cells go to the row `InsertOrSetItem` returns, which need not be the one asked for.
void CCommentsListBase::WriteRow(int row, bool insert) {
  const CGraphComment* comment = row >= 0 && row < m_comments.GetCount() ? m_comments.GetAt(row) : nullptr;
  row = InsertOrSetItem(row, row, QString(), insert);
  setItem(row, kLabelColumn,
          new QTableWidgetItem(comment ? QString::fromStdU16String(comment->m_strLabel)
                                       : QStringLiteral("Unknown")));
  setItem(row, kTextColumn,
          new QTableWidgetItem(comment ? QString::fromStdU16String(comment->m_strText) : QString()));
}

void CCommentsListBase::FillFromComments() {
  setRowCount(0);
  for (int i = 0; i < m_comments.GetCount(); ++i) WriteRow(i, true);
}

// Keeps the current column and changes only the row.
void CCommentsListBase::MakeRowCurrent(int row) {
  SetCurCell(row, GetCurSubItem());
  SelectAndFocusRow(row);
}

int CCommentsListBase::AddComment() {
  if (GetCurItem() >= 0) DeselectRow(GetCurItem());
  m_comments.Add(m_texts.addLabel, m_texts.addText);
  const int last = m_comments.GetCount() - 1;
  WriteRow(last, true);
  MakeRowCurrent(last);
  emit commentsChanged();
  return last;
}

int CCommentsListBase::InsertComment(int index) {
  // `AddComment` is virtual, so a derived list can refuse here and the result is then -1.
  if (index < 0) return AddComment();
  DeselectRow(index);
  // An index past the end appends: 9 with 4 comments becomes 4.
  index = std::min(index, m_comments.GetCount());
  m_comments.InsertAt(index, m_texts.insertLabel, m_texts.insertText);
  WriteRow(index, true);
  MakeRowCurrent(index);
  emit commentsChanged();
  return index;
}

int CCommentsListBase::InsertAtCurrentRow() {
  return GetCurItem() < 0 ? AddComment() : InsertComment(GetCurItem());
}

bool CCommentsListBase::CanEditCell(int, int column) { return EditsOnClick(column); }

QWidget* CCommentsListBase::EditCell(int row, int column) { return EditTextCell(row, column, kEditBoxId); }

// Returns 1 when the text was stored, and 0 for the empty first column, a row without a comment or
// unchanged text. Unchanged is judged against the cell, which still shows the old text.
int CCommentsListBase::ValidateEdit(int row, int column, const QString& text) {
  if (column != kLabelColumn && column != kTextColumn) return 0;
  CGraphComment* comment = row < m_comments.GetCount() ? m_comments.GetAt(row) : nullptr;
  const QTableWidgetItem* cell = item(row, column);
  // An edit that changes the letter case only is an edit too.
  if (comment == nullptr || (cell != nullptr && cell->text() == text)) return 0;
  (column == kLabelColumn ? comment->m_strLabel : comment->m_strText) = text.toStdU16String();
  emit commentsChanged();
  return 1;
}

void CCommentsListBase::OnDeleteAction(const korvane::GridAction& action) {
  const int index = action.sourceIndex;
  if (index >= 0 && index < m_comments.GetCount()) m_comments.RemoveAt(index);
  if (index >= 0 && index < rowCount()) removeRow(index);
  SelectAfterDeletion(index);
  emit commentsChanged();
}

// Both indexes count rows as they stood before the drag. With rows A B C D E, dragging 1 onto 4
// gives place 3 and the order A C D B E. A drop on the very next row keeps `to` as the place, so
// the two rows swap; subtracting one there would leave the order unchanged.
void CCommentsListBase::OnReorderAction(const korvane::GridAction& action) {
  const int from = action.sourceIndex;
  int to = action.targetIndex;
  if (to == from || from < 0 || from >= rowCount()) return;
  // Dropping the last of 5 rows below the end makes `to` 5, which the limit below brings back to
  // 4, its own place.
  if (to < 0) to = m_comments.GetCount();
  // In front of the row dropped on; below the last row means the end.
  const int place = std::min(to > from + 1 ? to - 1 : to, rowCount() - 1);
  DeselectRow(from);
  // `Move` gets its target in positions before the removal, hence the added one for a downward
  // move. It must run before `WriteRow`, which reads the comment at `place`.
  if (place != from && from < m_comments.GetCount()) m_comments.Move(from, place > from ? place + 1 : place);
  removeRow(from);
  WriteRow(place, true);
  MakeRowCurrent(place);
  emit commentsChanged();
}

QMenu* CCommentsListBase::MakeContextMenu(const QPoint& point) {
  const QModelIndex hit = indexAt(point);
  const int column = hit.isValid() ? hit.column() : -1;
  // Delete and Insert work on the current row, so the clicked cell becomes current first. A click
  // outside the rows clears it, and Insert then appends.
  SetCurCell(hit.isValid() ? hit.row() : -1, column);
  // The first column and the empty area sort by label too.
  m_nSortKey = column == kTextColumn ? 2 : 1;
  auto* menu = new QMenu(tr(m_texts.menuTitle), this);
  QAction* remove = menu->addAction(tr("Delete"), this, &CCommentsListBase::OnMenuDelete);
  korvane::WithControlId(remove, m_texts.deleteId);
  remove->setStatusTip(tr(m_texts.deleteTip));
  remove->setEnabled(hit.isValid());
  QAction* insert = menu->addAction(tr("Insert"), this, &CCommentsListBase::OnMenuInsert);
  korvane::WithControlId(insert, m_texts.insertId);
  insert->setStatusTip(tr(m_texts.insertTip));
  menu->addAction(tr("Sort"), this, &CCommentsListBase::OnMenuSort)
      ->setObjectName(QString::number(m_texts.sortId));
  return menu;
}

void CCommentsListBase::contextMenuEvent(QContextMenuEvent* event) {
  // The menu has the list as its parent, so without this owner each right click would leave
  // another menu alive until the list is destroyed.
  std::unique_ptr<QMenu> menu(MakeContextMenu(event->pos()));
  menu->exec(event->globalPos());
}

void CCommentsListBase::OnMenuDelete() {
  if (HasFlag(GRID_DELETE) && GetCurItem() >= 0) RemoveRow(GetCurItem());
}

void CCommentsListBase::OnMenuInsert() {
  if (HasFlag(GRID_INSERT)) InsertComment(GetCurItem());
}

void CCommentsListBase::OnMenuSort() {
  // Turns the sort key 1 or 2 into the collection's 0 or 1. The order of all rows may change, so
  // they are all rewritten.
  m_comments.Sort(m_nSortKey == 2 ? 1 : 0);
  FillFromComments();
  emit commentsChanged();
}

}  // namespace krreport
