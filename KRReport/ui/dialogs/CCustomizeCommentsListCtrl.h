#pragma once
// The entries of a job-summary template (Edit Job Summary Template): label
// and text are edited by click, rows are dragged to a new place or out of
// the list (which deletes them), and a double click below the last row adds
// an entry.

#include "KRReport/ui/dialogs/CCommentsListBase.h"

namespace krreport {

class CCustomizeCommentsListCtrl : public CCommentsListBase {
  Q_OBJECT

 public:
  explicit CCustomizeCommentsListCtrl(QWidget* parent = nullptr);

  int AddComment() override;
  void DeleteCurrentItem() override;
  void OnCellDoubleClick(int row, int column) override;
  // Moves entry `from` as a drop on row `to` would.
  void MoveComment(int from, int to);
  void RemoveAllComments();

 protected:
  bool EditsOnClick(int column) const override { return column == kLabelColumn || column == kTextColumn; }
};

}  // namespace krreport
