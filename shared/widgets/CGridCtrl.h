#pragma once
// A report-view list whose cells are edited in place. A single click on a
// cell of the focused row opens an editor once the double-click time has
// passed (a double click never does); the editor writes its text back into
// the cell when it loses the focus. Subclasses choose which cells may be
// edited (`CanEditCell`) and what editor a cell gets (`EditCell`): a text
// editor or a drop-down list, and whether an edit is taken (`ValidateEdit`).
//
// Behaviour flags let a list delete its current row with the Delete key and
// drag rows: within the list, to another grid, or out of it. What a drop or
// a deletion does to the data behind the rows is decided by the action
// operations, which subclasses override.

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <memory>
#include <optional>

#include "shared/widgets/ControlId.h"

namespace korvane {
inline namespace widgets {

class CInPlaceEdit;
class CInPlaceList;

// Behaviour flags of a grid.
enum GridFlag : unsigned {
  GRID_DRAG_OUT = 1,     // rows may be dragged to another grid that accepts drops
  GRID_ACCEPT_DROP = 2,  // rows dragged from another grid may be dropped here
  GRID_REORDER = 4,      // rows may be dragged to another place in the same list
  GRID_MOVE = 8,         // a row dropped on another grid leaves this list (else it is copied)
  GRID_DELETE = 16,      // Delete deletes the current row; a row dropped where no grid takes it is deleted
  GRID_INSERT = 64,      // the list's own insert and add operations may make rows
};

// What a drop or a deletion asks of a list.
struct GridAction {
  enum Kind : unsigned { kTransfer = 1, kReorder = 3, kDelete = 4 };
  unsigned kind = 0;
  int sourceId = 0;      // control id of the list the row comes from
  int targetId = 0;      // control id of the receiving list; 0 for a deletion
  int targetIndex = -1;  // row dropped on; the row count below the last row; -1 for a deletion
  int sourceIndex = -1;  // the row in the source list
  QString text;          // the row's first-column text
};

class CGridCtrl : public QTableWidget {
  Q_OBJECT

 public:
  // The control id of every in-place editor (its object name).
  static constexpr int kEditorControlId = 1065;

  explicit CGridCtrl(QWidget* parent = nullptr);
  ~CGridCtrl() override;

  // The label-editing style: without it a click never opens an editor.
  void SetEditLabels(bool on) { m_bEditLabels = on; }
  bool EditLabels() const { return m_bEditLabels; }

  // Opens an editor on the cell; the base opens none.
  virtual QWidget* EditCell(int row, int column);
  // Whether the cell may be edited; the base allows every cell.
  virtual bool CanEditCell(int row, int column);

  // The rectangle (viewport coordinates) for an editor over the cell,
  // scrolling the list so that the cell is in view; false for a row that
  // cannot be shown, a column out of range or one narrower than 5 pixels.
  bool GetCellRect(int row, int column, QRect& rect);

  // The end-of-label-edit notice: a text becomes the cell's text; none
  // (the edit was cancelled) changes nothing.
  void OnEndLabelEdit(int row, int column, const std::optional<QString>& text);

  // For the in-place editors: Enter keeps the edit and Escape drops it
  // (`cancelled`), both by handing the focus back to the list; false for
  // other keys. `EndEdit` sends the notice and lets the editor go.
  bool EndEditByKey(int key, bool& cancelled);
  void EndEdit(QWidget* editor, int row, int column, const std::optional<QString>& text);

  bool ClickPending() const { return m_nClickTimer != 0; }
  // The click timer's expiry; public so a test can step it.
  void OnClickTimer();

  // The control id (the object name as a number).
  int ControlId() const { return ControlIdOf(*this); }
  void SetGridFlags(unsigned flags) { m_nFlags = flags; }
  unsigned GridFlags() const { return m_nFlags; }
  bool HasFlag(GridFlag flag) const { return (m_nFlags & flag) != 0; }
  // Whether Tab in the last column moves the edit to the next row (the default).
  void SetTabWrapsRows(bool on) { m_bTabWrapsRows = on; }
  bool TabWrapsRows() const { return m_bTabWrapsRows; }

  // The cell of the last click, right-click or double-click; -1 none.
  int GetCurItem() const { return m_nClickItem; }
  int GetCurSubItem() const { return m_nClickSubItem; }
  void SetCurCell(int row, int column);

  // Writes a row's first column and item data: an index outside the rows
  // appends; otherwise `insert` inserts a row there or rewrites it. The row.
  int InsertOrSetItem(int index, int data, const QString& text, bool insert);
  // Deletes the row through `OnDeleteAction`.
  void RemoveRow(int row);
  // Deletes the current row and makes the row now in its place (or the last) current.
  virtual void DeleteCurrentItem();

  // Whether an edited text is taken (> 0) by the cell; the base takes any.
  virtual int ValidateEdit(int row, int column, const QString& text);
  // A double click on a cell; row -1 below the last row. The base does nothing.
  virtual void OnCellDoubleClick(int row, int column);
  // Action operations: the base works on its rows only.
  virtual void OnDeleteAction(const GridAction& action);
  virtual void OnReorderAction(const GridAction& action);
  virtual void OnCopyAction(const GridAction& action, CGridCtrl& target);
  virtual void OnMoveAction(const GridAction& action, CGridCtrl& target);
  // A dragged row dropped on a window that is no grid, or on a grid.
  virtual void OnDropOutside(QWidget* window, Qt::KeyboardModifiers flags, const QPoint& point);
  virtual void OnDropOnGrid(CGridCtrl& target);

  bool IsDragging() const { return m_bDragging; }
  int DropHilited() const { return m_nDropHilited; }

 signals:
  // Sent after an end-of-label-edit notice was handled.
  void labelEditEnded(int row, int column, bool cancelled);

 protected:
  // The text cell editor: a `CInPlaceEdit` over the cell, aligned like the
  // column (centred for any alignment but left and right), with control id
  // `controlId`, or null when the cell has no rectangle.
  CInPlaceEdit* EditTextCell(int row, int column, int controlId = kEditorControlId);
  // The list cell editor: a `CInPlaceList` of `items` over the cell, or null
  // when the cell has no rectangle.
  CInPlaceList* EditListCell(int row, int column, const QStringList& items, int controlId = kEditorControlId);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  // A double click handled by a subclass: no single click follows from it.
  void EndClickForDoubleClick();
  // Selects the row and gives it the focus mark; `DeselectRow` takes the selection away.
  void SelectAndFocusRow(int row);
  void DeselectRow(int row);
  // After row `index` was deleted: that index (or the last row) becomes current.
  void SelectAfterDeletion(int index);

 private:
  bool DropAllowed(const CGridCtrl& target) const;
  void BeginDrag(int row, const QPoint& global);
  void TrackDrag(const QPoint& global);
  void EndDrag(const QPoint& global, Qt::KeyboardModifiers flags);
  QWidget* WindowUnderPointer(const QPoint& global);
  void SetDropHilite(int row);
  void CopyRowTo(int row, CGridCtrl& target, int index);
  void KillClickTimer();
  void TakeFocusBeforeScrolling();
  bool MakeRowVisible(int row);
  void ScrollColumnIntoView(int column);

  bool m_bEditLabels = false;
  // The release that ends a double click is no single click.
  bool m_bDoubleClicked = false;
  int m_nClickTimer = 0;
  int m_nClickItem = -1;
  int m_nClickSubItem = -1;
  unsigned m_nFlags = 0;
  bool m_bTabWrapsRows = true;
  bool m_bDeleteLatch = false;
  // Drag and drop: where the left button went down, the dragged row, the
  // window under the pointer and the row highlighted there.
  QPoint m_pressPoint;
  int m_nPressItem = -1;
  // Whether the row clicked had the focus mark before the click (the view
  // moves the mark on the press): only then does the click edit.
  bool m_bPressOnFocusedRow = false;
  bool m_bClickOnFocusedRow = false;
  bool m_bDragging = false;
  int m_nDragItem = -1;
  int m_nDropItem = -1;
  QPointer<QWidget> m_pDropWnd;
  std::unique_ptr<QWidget> m_pDragImage;
  // The row this list shows as a drop target; -1 none.
  int m_nDropHilited = -1;
};

}  // namespace widgets
}  // namespace korvane
