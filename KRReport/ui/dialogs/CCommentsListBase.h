#pragma once
// What the two comment lists share: a `CGraphCommentsCollect` kept in step
// with three columns (an empty one, the label, the text), edits that go into
// the comment of their row, deletion, reordering, and the context menu with
// Delete, Insert and Sort.

#include <QString>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "shared/widgets/CGridCtrl.h"

class QMenu;

namespace krreport {

class CCommentsListBase : public korvane::CGridCtrl {
  Q_OBJECT

 public:
  // The id of the lists' in-place edit box.
  static constexpr int kEditBoxId = 101;
  // Column 1 shows the label, column 2 the text.
  static constexpr int kLabelColumn = 1;
  static constexpr int kTextColumn = 2;

  // The texts a new comment gets from `AddComment` and `InsertComment`, and
  // the context menu's caption and status texts.
  struct Texts {
    const char16_t* addLabel;
    const char16_t* addText;
    const char16_t* insertLabel;
    const char16_t* insertText;
    const char* menuTitle;
    const char* deleteTip;
    const char* insertTip;
    // The menu's Delete, Insert and Sort command ids.
    int deleteId;
    int insertId;
    int sortId;
  };

  CCommentsListBase(const Texts& texts, unsigned flags, QWidget* parent);

  CGraphCommentsCollect& Comments() { return m_comments; }
  // The list's comments become copies of `comments` (rows are not rewritten).
  void SetComments(const CGraphCommentsCollect& comments) { m_comments.Copy(comments); }
  void GetComments(CGraphCommentsCollect& comments) const { comments.Copy(m_comments); }

  // Deletes every row and writes one per comment.
  void FillFromComments();
  // Appends a comment with the add texts and its row; the row, or -1 when the list may not insert.
  virtual int AddComment();
  // Inserts a comment with the insert texts at `index` (appends for an index below 0).
  int InsertComment(int index);
  int InsertAtCurrentRow();
  // What Sort orders by: 1 label, 2 text.
  int SortKey() const { return m_nSortKey; }

  // The context menu's commands.
  void OnMenuDelete();
  void OnMenuInsert();
  void OnMenuSort();
  // The context menu for the cell at `point` (viewport coordinates), not yet shown.
  QMenu* MakeContextMenu(const QPoint& point);

  int ValidateEdit(int row, int column, const QString& text) override;
  void OnDeleteAction(const korvane::GridAction& action) override;
  void OnReorderAction(const korvane::GridAction& action) override;

 signals:
  // A comment changed, came or went.
  void commentsChanged();

 protected:
  // Writes row `row` from comment `row` ("Unknown" and no text without one).
  void WriteRow(int row, bool insert);
  bool CanEditCell(int row, int column) override;
  QWidget* EditCell(int row, int column) override;
  // Whether the column opens an edit box on a click (the label column differs).
  virtual bool EditsOnClick(int column) const = 0;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;

  CGraphCommentsCollect m_comments;

 private:
  void SetUpColumns();
  void MakeRowCurrent(int row);

  Texts m_texts;
  int m_nSortKey = 1;
  bool m_bColumnsSet = false;
};

}  // namespace krreport
