/*
 * Fills a read-only table from layout functions that depend on the mode. MakeColumns must come
 * before InsertChannelRows, and that before UpdateValues, because SetCell drops what falls outside
 * the table. SetMode runs the first two again for a new layout.
 */
#include "Scrivo/ui/CRawDataCtrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>

#include "Scrivo/display/RawDataRows.h"

namespace scrivo {

namespace {
// The list's box in the dialog's layouts holds its rows at the list
// control's own small font and row height: 15 rows in 250 pixels.
constexpr int kFontPixels = 11;
constexpr int kRowHeight = 15;
// The header and 15 rows take 17 + 15 * 15 = 242 pixels, which fits the 250 of the box.
constexpr int kHeaderHeight = 17;
constexpr int kCellPadding = 8;
}  // namespace

CRawDataCtrl::CRawDataCtrl(QWidget* parent) : korvane::CGridCtrl(parent) {
  setObjectName("1074");
  setShowGrid(true);
  QFont small = font();
  small.setPixelSize(kFontPixels);
  setFont(small);
  horizontalHeader()->setFont(small);
  // The minimum is lowered along with the default, as the style's own minimum may be more than 15
  // pixels.
  verticalHeader()->setMinimumSectionSize(kRowHeight);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  horizontalHeader()->setFixedHeight(kHeaderHeight);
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

// A label column never cuts its captions ("Accumulator").
void CRawDataCtrl::FitLabelColumns() {
  const QFontMetrics metrics(font());
  for (int c = 0; c < columnCount(); ++c) {
    // Starting from the present width means a column only grows: at width 60, a text 70 pixels
    // wide gives 78 with the padding, while one of 40 leaves 60.
    int widest = columnWidth(c);
    for (int r = 0; r < rowCount(); ++r) {
      const QTableWidgetItem* cell = item(r, c);
      if (cell != nullptr) widest = std::max(widest, metrics.horizontalAdvance(cell->text()) + kCellPadding);
    }
    setColumnWidth(c, widest);
  }
}

void CRawDataCtrl::InsertChannelRows() {
  setRowCount(RawListRowCount(m_nMode));
  for (const RawListCell& cell : RawListLabels(m_nMode)) SetCell(cell.row, cell.column, cell.text);
  FitLabelColumns();
}

void CRawDataCtrl::SetMode(int mode) {
  if (mode == m_nMode) return;
  m_nMode = mode;
  // Emptying the table first discards the old layout's cells and headings, so none of their texts
  // remain in the new one.
  setRowCount(0);
  setColumnCount(0);
  MakeColumns();
  InsertChannelRows();
}

void CRawDataCtrl::UpdateValues(const korvane::RawAcquisitionRecord& raw) {
  // Only texts change here; the column widths stay as InsertChannelRows left them, so the columns
  // do not jump with the values.
  for (const RawListCell& cell : RawListValues(m_nMode, raw)) SetCell(cell.row, cell.column, cell.text);
}

void CRawDataCtrl::SetCell(int row, int column, const std::string& text) {
  if (row >= rowCount() || column >= columnCount()) return;
  QTableWidgetItem* cell = item(row, column);
  // A table cell has no item until one is set. It is made at the first write and reused at later
  // ones; the table owns it.
  if (cell == nullptr) {
    cell = new QTableWidgetItem;
    setItem(row, column, cell);
  }
  cell->setText(QString::fromStdString(text));
}

}  // namespace scrivo
