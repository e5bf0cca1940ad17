#pragma once
// The calibration point grid: the columns the caller names editable in
// place (the weight program's tension and voltage, 0 and 1), with editors of
// control id 1117.

#include <vector>

#include "shared/widgets/CGridCtrl.h"

namespace korvane {
inline namespace widgets {

class CMultiPointCtrl : public CGridCtrl {
  Q_OBJECT

 public:
  static constexpr int kEditorId = 1117;

  explicit CMultiPointCtrl(std::vector<int> editableColumns = {0, 1}, QWidget* parent = nullptr);

  QWidget* EditCell(int row, int column) override;
  bool CanEditCell(int row, int column) override;

 private:
  std::vector<int> m_editableColumns;
};

}  // namespace widgets
}  // namespace korvane
