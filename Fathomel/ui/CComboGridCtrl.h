#pragma once
// The well schematic editor's grid: the item-name cells of column 0 are
// edited with a drop-down list of the fifteen type names, every other cell
// with the grid's text editor.

#include "shared/widgets/CGridCtrl.h"

namespace fathomel {

class CComboGridCtrl : public korvane::CGridCtrl {
  Q_OBJECT

 public:
  explicit CComboGridCtrl(QWidget* parent = nullptr);

  QWidget* EditCell(int row, int column) override;
};

}  // namespace fathomel
