#include "Scrivo/ui/CRawDataCtrl.h"

#include <QHeaderView>

#include "Scrivo/display/RawDataRows.h"

namespace scrivo {

CRawDataCtrl::CRawDataCtrl(QWidget* parent) : korvane::CGridCtrl(parent) {
  setObjectName("1074");
  setShowGrid(true);
  verticalHeader()->setDefaultSectionSize(16);
  PreSubclassWindow();
}

void CRawDataCtrl::PreSubclassWindow() { MakeColumns(); }

bool CRawDataCtrl::CanEditCell(int, int) { return false; }

void CRawDataCtrl::MakeColumns() {
  const std::vector<RawListColumn> columns = RawListColumns(m_nMode);
  setColumnCount(static_cast<int>(columns.size()));
  for (int c = 0; c < columnCount(); ++c) {
    const RawListColumn& column = columns[static_cast<std::size_t>(c)];
    setHorizontalHeaderItem(c, new QTableWidgetItem(column.title));
    setColumnWidth(c, column.width);
  }
}

void CRawDataCtrl::InsertChannelRows() {
  setRowCount(RawListRowCount(m_nMode));
  for (const RawListCell& cell : RawListLabels(m_nMode)) SetCell(cell.row, cell.column, cell.text);
}

void CRawDataCtrl::SetMode(int mode) {
  if (mode == m_nMode) return;
  m_nMode = mode;
  setRowCount(0);
  setColumnCount(0);
  MakeColumns();
  InsertChannelRows();
}

void CRawDataCtrl::UpdateValues(const korvane::RawAcquisitionRecord& raw) {
  for (const RawListCell& cell : RawListValues(m_nMode, raw)) SetCell(cell.row, cell.column, cell.text);
}

void CRawDataCtrl::SetCell(int row, int column, const std::string& text) {
  if (row >= rowCount() || column >= columnCount()) return;
  QTableWidgetItem* cell = item(row, column);
  if (cell == nullptr) {
    cell = new QTableWidgetItem;
    setItem(row, column, cell);
  }
  cell->setText(QString::fromStdString(text));
}

}  // namespace scrivo
