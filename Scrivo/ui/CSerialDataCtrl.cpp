/*
 * Fills a two-column grid with the channels a data type can send over the serial output: a tick
 * box with the channel's name, and an editable code. RowsOf gives the channel kinds for a data
 * type and InsertRows builds one row for each. The accessors then read and write ticks and codes
 * by row, so they need rows built first.
 */
#include "Scrivo/ui/CSerialDataCtrl.h"

#include <QHeaderView>

#include "Scrivo/channels/ChannelKind.h"
#include "shared/widgets/CInPlaceEdit.h"

namespace scrivo {

CSerialDataCtrl::CSerialDataCtrl(QWidget* parent) : CGridCtrl(parent) {
  setObjectName("1028");
  setColumnCount(2);
  setHorizontalHeaderLabels({"OutputData", "DataID"});
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  setColumnWidth(kNameColumn, 152);
  setColumnWidth(kCodeColumn, 60);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setShowGrid(true);
  SetEditLabels(true);
}

// The order of the list is the order of the rows. Type 9 gives four rows, with kinds 0, 1, 4 and
// 18.
std::vector<std::uint32_t> CSerialDataCtrl::RowsOf(int dataType) {
  switch (dataType) {
    case 1:
      return {0, 1, 7, 8, 9, 10, 5};
    case 2:
      return {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 13};
    case 3:
      return {0, 1, 7, 8, 5, 6};
    case 4:
      return {0, 1, 2, 3, 4, 5, 6, 7};
    case 5:
      return {0, 1, 11, 12, 13, 14, 5, 6, 7, 8};
    case 6:
      return {0, 1, 2, 3, 4, 5, 15};
    case 7:
      return {0, 1, 7, 8, 5, 16};
    case 8:
      return {0, 1, 5, 6, 17};
    case 9:
      return {0, 1, 4, 18};
    case 10:
      return {0, 1, 5, 6, 7, 8, 16};
    default:  // 0, and any value above 10
      return {0, 1, 2, 3, 4, 5, 7};
  }
}

void CSerialDataCtrl::InsertRows(const std::vector<std::uint32_t>& kinds) {
  // Dropping the rows deletes their items, so earlier ticks and codes are lost.
  setRowCount(0);
  for (std::uint32_t kind : kinds) {
    const int row = rowCount();
    insertRow(row);
    auto* name = new QTableWidgetItem(QString::fromStdString(ChannelKindName(static_cast<int>(kind))));
    // The row number is not the kind: for type 1, row 2 holds kind 7. The kind therefore travels
    // with the item, and KindAt reads it back.
    name->setData(Qt::UserRole, kind);
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    name->setCheckState(Qt::Unchecked);
    setItem(row, kNameColumn, name);
    auto* code = new QTableWidgetItem;
    // Without the editable flag Qt opens no editor of its own; editing goes through EditCell.
    code->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    code->setTextAlignment(Qt::AlignCenter);
    setItem(row, kCodeColumn, code);
  }
}

std::uint32_t CSerialDataCtrl::KindAt(int row) const {
  // The row must exist: item() returns null outside the table, and that is not checked here or in
  // the accessors below.
  return item(row, kNameColumn)->data(Qt::UserRole).toUInt();
}

bool CSerialDataCtrl::IsTicked(int row) const { return item(row, kNameColumn)->checkState() == Qt::Checked; }

void CSerialDataCtrl::SetTicked(int row, bool ticked) {
  item(row, kNameColumn)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QString CSerialDataCtrl::CodeText(int row) const { return item(row, kCodeColumn)->text(); }

void CSerialDataCtrl::SetCodeText(int row, const QString& text) { item(row, kCodeColumn)->setText(text); }

QWidget* CSerialDataCtrl::EditCell(int row, int column) { return EditTextCell(row, column); }

bool CSerialDataCtrl::CanEditCell(int, int column) { return column == kCodeColumn; }

}  // namespace scrivo
