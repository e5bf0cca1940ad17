/*
 * Edits the well's item list as rows of text in a grid. The constructor loads the list and
 * OnInitDialog turns it into rows; from then on the grid holds the working copy, and the button
 * handlers change nothing else. accept reads the grid back, sorts it, converts it to items and
 * saves them, so Cancel discards the edits. The same depth unit is used for both conversions,
 * which keeps the texts and the stored items in step.
 */
#include "Fathomel/ui/OWellSchmaticDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <utility>

#include "Fathomel/ui/CComboGridCtrl.h"
#include "shared/widgets/DialogButtons.h"

namespace fathomel {

namespace {

const QColor kCellBack(250, 250, 250);
constexpr int kThirdColumnNarrowing = 40;

// The grid takes ownership of the returned cell in setItem. The flags leave out
// Qt::ItemIsEditable, so the stock item editor does not open on it.
QTableWidgetItem* Cell(const std::string& text, Qt::Alignment alignment) {
  auto* cell = new QTableWidgetItem(QString::fromStdString(text));
  cell->setTextAlignment(alignment | Qt::AlignVCenter);
  cell->setBackground(kCellBack);
  cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return cell;
}

}  // namespace

OWellSchmaticDlg::OWellSchmaticDlg(std::uint32_t depthUnit, QWidget* parent, std::string settingsKey)
    : QDialog(parent),
      m_nDepthUnit(depthUnit),
      m_list(std::move(settingsKey)),
      m_pGrid(new CComboGridCtrl(this)) {
  setObjectName("152");
  setWindowTitle("Well Schematic");
  setWindowIcon(QApplication::windowIcon());
  auto* commands = new QVBoxLayout;
  const std::pair<const char*, void (OWellSchmaticDlg::*)()> buttons[] = {
      {"&Add Row", &OWellSchmaticDlg::OnAddRow},
      {"&Insert Row", &OWellSchmaticDlg::OnInsertRow},
      {"&Delete Row", &OWellSchmaticDlg::OnDeleteRow},
      {"&Clear Rows", &OWellSchmaticDlg::OnClearRows}};
  for (const auto& [text, handler] : buttons) {
    auto* button = new QPushButton(text, this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then add or
    // delete a row instead of confirming.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, handler);
    commands->addWidget(button);
  }
  commands->addStretch();
  commands->addWidget(korvane::OkCancelButtons(this));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_pGrid, 1);
  layout->addLayout(commands);
  m_pGrid->setMinimumWidth(300);
  resize(460, 300);
  // This runs last because it fills the grid and needs m_list already loaded.
  OnInitDialog();
}

void OWellSchmaticDlg::OnInitDialog() {
  const std::vector<std::string> headers = WellItemHeaders(m_nDepthUnit);
  // The columns must exist before the headings are set, since QTableWidget ignores a header item
  // for a column out of range.
  m_pGrid->setColumnCount(static_cast<int>(headers.size()));
  for (int column = 0; column < m_pGrid->columnCount(); ++column) {
    auto* heading = new QTableWidgetItem(QString::fromStdString(headers[static_cast<std::size_t>(column)]));
    heading->setTextAlignment(Qt::AlignCenter);
    m_pGrid->setHorizontalHeaderItem(column, heading);
  }
  SetRows(RowsFromItems(m_list.Items(), m_nDepthUnit));
}

void OWellSchmaticDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show fits the columns; a later one keeps widths the operator has changed.
  if (std::exchange(m_bColumnsFitted, true)) return;
  FitColumns();
}

// Replaces the cells of an existing row, and the grid deletes the old ones. An empty WellItemRow
// gives a blank row.
void OWellSchmaticDlg::SetRow(int row, const WellItemRow& texts) {
  m_pGrid->setItem(row, 0, Cell(texts.name, Qt::AlignLeft));
  m_pGrid->setItem(row, 1, Cell(texts.depth, Qt::AlignRight));
  m_pGrid->setItem(row, 2, Cell(texts.length, Qt::AlignRight));
}

void OWellSchmaticDlg::SetRows(const std::vector<WellItemRow>& rows) {
  m_pGrid->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) SetRow(static_cast<int>(i), rows[i]);
}

void OWellSchmaticDlg::FitColumns() {
  m_pGrid->resizeColumnsToContents();
  m_pGrid->resizeRowsToContents();
  int used = 0;
  for (int column = 0; column < m_pGrid->columnCount(); ++column) used += m_pGrid->columnWidth(column);
  // Spare width is shared equally before the third column is narrowed. Columns of 60, 50 and 60 in
  // a viewport of 290 leave 120, so they become 100, 90 and 100, and the third ends at 60.
  const int spare = m_pGrid->viewport()->width() - used;
  if (spare > 0) {
    for (int column = 0; column < m_pGrid->columnCount(); ++column)
      m_pGrid->setColumnWidth(column, m_pGrid->columnWidth(column) + spare / m_pGrid->columnCount());
  }
  m_pGrid->setColumnWidth(2, std::max(0, m_pGrid->columnWidth(2) - kThirdColumnNarrowing));
}

std::vector<WellItemRow> OWellSchmaticDlg::Rows() const {
  const auto text = [this](int row, int column) {
    const QTableWidgetItem* cell = m_pGrid->item(row, column);
    // A cell that was never set has no item and reads as empty text.
    return cell != nullptr ? cell->text().toStdString() : std::string();
  };
  std::vector<WellItemRow> rows;
  rows.reserve(static_cast<std::size_t>(m_pGrid->rowCount()));
  for (int row = 0; row < m_pGrid->rowCount(); ++row)
    rows.push_back({text(row, 0), text(row, 1), text(row, 2)});
  return rows;
}

void OWellSchmaticDlg::OnAddRow() {
  const int row = m_pGrid->rowCount();
  m_pGrid->insertRow(row);
  SetRow(row, {});
}

void OWellSchmaticDlg::OnInsertRow() {
  const int focused = m_pGrid->currentRow();
  // currentRow is -1 when no cell is current, so there is no place to insert.
  if (focused < 0) return;
  m_pGrid->insertRow(focused);
  SetRow(focused, {});
}

void OWellSchmaticDlg::OnDeleteRow() {
  // The selection lists cells, not rows; the set reduces it to distinct row numbers in ascending
  // order.
  std::set<int> selected;
  for (const QModelIndex& index : m_pGrid->selectionModel()->selectedIndexes()) selected.insert(index.row());
  if (selected.empty()) return;
  // Deleting the sole row blanks it, and deleting all rows goes through OnClearRows, so the
  // operator keeps a row to type in.
  if (m_pGrid->rowCount() == 1) {
    SetRow(0, {});
    return;
  }
  if (static_cast<int>(selected.size()) == m_pGrid->rowCount()) {
    OnClearRows();
    return;
  }
  // Rows go from the bottom up because a removal shifts the rows below it. With 1 and 3 selected,
  // removing 3 first leaves 1 valid.
  for (auto row = selected.rbegin(); row != selected.rend(); ++row) m_pGrid->removeRow(*row);
}

void OWellSchmaticDlg::OnClearRows() {
  m_pGrid->setRowCount(0);
  OnAddRow();
}

void OWellSchmaticDlg::accept() {
  std::vector<WellItemRow> rows = Rows();
  // Sorting comes before both the redisplay and the conversion, so the grid and the saved list
  // share one order.
  SortRowsByDepth(rows);
  SetRows(rows);
  m_list.SetItems(ItemsFromRows(rows, m_nDepthUnit));
  m_list.SaveToRegistry();
  QDialog::accept();
}

}  // namespace fathomel
