#pragma once
// The specific comments of a graph (Graph Title & Comments): a click on the
// text of the focused row edits it, a double click edits the label. Rows
// are deleted and inserted but not dragged.

#include "KRReport/ui/dialogs/CCommentsListBase.h"

#include <optional>

namespace krreport {

class CCommentsListCtrl : public CCommentsListBase {
  Q_OBJECT

 public:
  explicit CCommentsListCtrl(QWidget* parent = nullptr);

  // Appends a comment with these texts and its row; the row.
  int AddCommentWithText(const QString& label, const QString& text);
  // Comment 0 takes the texts given; row `row` is written again from it.
  void SetFirstComment(int row, const std::optional<QString>& label, const std::optional<QString>& text);

 protected:
  bool EditsOnClick(int column) const override { return column == kTextColumn; }
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace krreport
