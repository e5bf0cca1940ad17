/*
 * Limits in-place editing to the columns given at construction, and opens those cells with the
 * text editor under this grid's own control id.
 */
#include "shared/widgets/CMultiPointCtrl.h"

#include <algorithm>

#include "shared/widgets/CInPlaceEdit.h"

namespace korvane {
inline namespace widgets {

CMultiPointCtrl::CMultiPointCtrl(std::vector<int> editableColumns, QWidget* parent)
    : CGridCtrl(parent), m_editableColumns(std::move(editableColumns)) {
  SetEditLabels(true);
  setShowGrid(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

QWidget* CMultiPointCtrl::EditCell(int row, int column) { return EditTextCell(row, column, kEditorId); }

// The row plays no part; an empty column list makes the whole grid read-only.
bool CMultiPointCtrl::CanEditCell(int, int column) {
  return std::find(m_editableColumns.begin(), m_editableColumns.end(), column) != m_editableColumns.end();
}

}  // namespace widgets
}  // namespace korvane
