#pragma once
// The Serial Option dialog's item list: one row per item of a data type,
// its check box saying whether the item is sent, the item's name in column
// "OutputData" and its Pason code in column "DataID", the only column the
// operator edits (in place, on a click). A row's item data is its channel kind.

#include <cstdint>
#include <vector>

#include "shared/widgets/CGridCtrl.h"

namespace scrivo {

class CSerialDataCtrl : public korvane::CGridCtrl {
  Q_OBJECT

 public:
  static constexpr int kNameColumn = 0;
  static constexpr int kCodeColumn = 1;

  explicit CSerialDataCtrl(QWidget* parent = nullptr);

  // The channel kinds a data type offers, in row (and sending) order.
  static std::vector<std::uint32_t> RowsOf(int dataType);

  // One row per kind, unticked, with an empty "DataID" cell.
  void InsertRows(const std::vector<std::uint32_t>& kinds);
  std::uint32_t KindAt(int row) const;
  bool IsTicked(int row) const;
  void SetTicked(int row, bool ticked);
  QString CodeText(int row) const;
  void SetCodeText(int row, const QString& text);

  QWidget* EditCell(int row, int column) override;
  bool CanEditCell(int row, int column) override;
};

}  // namespace scrivo
