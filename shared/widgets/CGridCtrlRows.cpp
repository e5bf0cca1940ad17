// The grid's rows: the current cell, writing and deleting rows, and the
// actions a deletion or a drop asks of a list.
#include <QItemSelectionModel>
#include <algorithm>

#include "shared/widgets/CGridCtrl.h"

namespace korvane {
inline namespace widgets {

// Only records the cell; the table's own current cell and selection stay as they are until
// SelectAndFocusRow.
void CGridCtrl::SetCurCell(int row, int column) {
  m_nClickItem = row;
  m_nClickSubItem = column;
}

// Writes column 0 and returns the row really used. An index out of range appends, whatever
// `insert` says: with 3 rows, index 7 gives row 3. Within range, `insert` pushes the rows down,
// otherwise only the first cell is replaced.
int CGridCtrl::InsertOrSetItem(int index, int data, const QString& text, bool insert) {
  if (index < 0 || index >= rowCount()) {
    index = rowCount();
    insertRow(index);
  } else if (insert) {
    insertRow(index);
  }
  auto* cell = new QTableWidgetItem(text);
  cell->setData(Qt::UserRole, data);
  setItem(index, 0, cell);
  return index;
}

void CGridCtrl::RemoveRow(int row) {
  GridAction action;
  action.kind = GridAction::kDelete;
  action.sourceId = ControlId();
  action.sourceIndex = row;
  // The text is taken now, while the row still exists.
  if (const QTableWidgetItem* cell = item(row, 0)) action.text = cell->text();
  OnDeleteAction(action);
}

void CGridCtrl::DeleteCurrentItem() {
  const int row = m_nClickItem;
  if (row < 0) return;
  RemoveRow(row);
  SelectAfterDeletion(row);
}

void CGridCtrl::SelectAndFocusRow(int row) {
  if (row < 0 || row >= rowCount()) return;
  // Without a current cell the column is -1, and 0 is used instead.
  setCurrentCell(row, std::max(currentColumn(), 0),
                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CGridCtrl::DeselectRow(int row) {
  if (row < 0 || row >= rowCount() || columnCount() == 0) return;
  selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

// The index is that of the deleted row. Of 5 rows, deleting row 2 selects the one that moved up
// into 2; deleting row 4 selects row 3. An emptied list has no clicked cell.
void CGridCtrl::SelectAfterDeletion(int index) {
  if (index >= 0 && index < rowCount()) {
    SetCurCell(index, -1);
  } else if (rowCount() > 0) {
    SetCurCell(rowCount() - 1, -1);
  } else {
    SetCurCell(-1, -1);
    return;
  }
  SelectAndFocusRow(m_nClickItem);
}

void CGridCtrl::OnDeleteAction(const GridAction& action) {
  if (action.sourceIndex >= 0 && action.sourceIndex < rowCount()) removeRow(action.sourceIndex);
}

// `target` must be another grid, as inserting into this one could shift `row` before it is read.
// Cells are cloned because an item belongs to one table; surplus columns are left out.
void CGridCtrl::CopyRowTo(int row, CGridCtrl& target, int index) {
  index = std::clamp(index, 0, target.rowCount());
  target.insertRow(index);
  for (int column = 0; column < std::min(columnCount(), target.columnCount()); ++column) {
    if (const QTableWidgetItem* cell = item(row, column)) target.setItem(index, column, cell->clone());
  }
  target.SelectAndFocusRow(index);
}

// Taking the row out moves later rows up by one, so a target behind it is lowered: row 1 dropped
// on row 4 lands at 3, still in front of that row, while row 4 dropped on row 1 lands at 1.
void CGridCtrl::OnReorderAction(const GridAction& action) {
  const int from = action.sourceIndex;
  if (from < 0 || from >= rowCount() || action.targetIndex == from) return;
  // The row goes in front of the row it was dropped on.
  const int to =
      std::min(action.targetIndex > from ? action.targetIndex - 1 : action.targetIndex, rowCount() - 1);
  std::vector<QTableWidgetItem*> cells;
  cells.reserve(static_cast<std::size_t>(columnCount()));
  // Taken items belong to nobody, so removeRow does not delete them; setItem hands them back.
  for (int column = 0; column < columnCount(); ++column) cells.push_back(takeItem(from, column));
  removeRow(from);
  insertRow(to);
  for (int column = 0; column < columnCount(); ++column) setItem(to, column, cells[column]);
  SelectAndFocusRow(to);
}

void CGridCtrl::OnCopyAction(const GridAction& action, CGridCtrl& target) {
  if (action.sourceIndex < 0 || action.sourceIndex >= rowCount()) return;
  CopyRowTo(action.sourceIndex, target, action.targetIndex);
}

void CGridCtrl::OnMoveAction(const GridAction& action, CGridCtrl& target) {
  if (action.sourceIndex < 0 || action.sourceIndex >= rowCount()) return;
  CopyRowTo(action.sourceIndex, target, action.targetIndex);
  // Removed only after the copy, which reads its cells.
  if (HasFlag(GRID_MOVE)) removeRow(action.sourceIndex);
}

}  // namespace widgets
}  // namespace korvane
