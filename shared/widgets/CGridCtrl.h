#pragma once
// A report-view list whose cells are edited in place. A single click on a
// cell of the focused row opens an editor once the double-click time has
// passed (a double click never does); the editor writes its text back into
// the cell when it loses the focus. Subclasses choose which cells may be
// edited (`CanEditCell`) and what editor a cell gets (`EditCell`): a text
// editor or a drop-down list.

#include <QRect>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <optional>

namespace korvane {
inline namespace widgets {

class CInPlaceEdit;
class CInPlaceList;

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

  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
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
};

}  // namespace widgets
}  // namespace korvane
