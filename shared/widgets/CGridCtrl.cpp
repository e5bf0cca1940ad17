/*
 * Turns mouse, key and timer events on a table into delayed in-place editing, row deletion and
 * double-click calls. A left release records the cell and starts a timer; if no double click stops
 * it, its expiry either makes the row current or asks the virtual EditCell for an editor. Editors
 * are placed by GetCellRect, which scrolls the cell into view first, and report back through
 * EndEdit. The text then passes ValidateEdit before it reaches the cell.
 */
#include "shared/widgets/CGridCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <algorithm>
#include <utility>

#include "shared/widgets/CInPlaceEdit.h"
#include "shared/widgets/CInPlaceList.h"

namespace korvane {
inline namespace widgets {

namespace {
constexpr int kNarrowestEditableColumn = 5;
}

CGridCtrl::CGridCtrl(QWidget* parent) : QTableWidget(parent) {
  // Turns off the table's built-in editors, so that only EditCell opens one.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Per-pixel scrolling makes the bar's value a pixel count, which ScrollColumnIntoView relies on
  // when it adds pixel distances to it.
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(0);
  // A scroll by the user commits an open editor first: the list takes the
  // focus, which closes it.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    connect(bar, &QAbstractSlider::actionTriggered, this, [this] { TakeFocusBeforeScrolling(); });
}

// Child widgets are deleted by the base destructor, when this class's part is already gone. The
// editors are detached here, while the grid is still whole.
CGridCtrl::~CGridCtrl() {
  for (CInPlaceEdit* editor : findChildren<CInPlaceEdit*>()) editor->Detach();
  for (CInPlaceList* editor : findChildren<CInPlaceList*>()) editor->Detach();
}

QWidget* CGridCtrl::EditCell(int, int) { return nullptr; }

bool CGridCtrl::CanEditCell(int, int) { return true; }

void CGridCtrl::TakeFocusBeforeScrolling() {
  if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (m_bDragging && event->button() == Qt::LeftButton) {
    EndDrag(event->globalPosition().toPoint(), event->modifiers());
    return;
  }
  m_nPressItem = -1;
  QTableWidget::mouseReleaseEvent(event);
  // The release that ends a double click is swallowed here, and the exchange clears the mark so
  // that the next click counts again.
  if (event->button() != Qt::LeftButton || std::exchange(m_bDoubleClicked, false)) return;
  const QModelIndex hit = indexAt(event->position().toPoint());
  KillClickTimer();
  if (!hit.isValid()) {
    SetCurCell(-1, -1);
    return;
  }
  SetCurCell(hit.row(), hit.column());
  // Taken over and cleared at once, so one press can vouch for one click only.
  m_bClickOnFocusedRow = std::exchange(m_bPressOnFocusedRow, false);
  // Waits a full double-click interval, since only then is it certain that no second click
  // follows.
  m_nClickTimer = startTimer(QApplication::doubleClickInterval());
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  EndClickForDoubleClick();
  // EndClickForDoubleClick has set the flag for any button; it is narrowed here to the left one,
  // whose release has to be ignored.
  m_bDoubleClicked = event->button() == Qt::LeftButton;
  QTableWidget::mouseDoubleClickEvent(event);
  if (!m_bDoubleClicked) return;
  const QPoint at = event->position().toPoint();
  const int row = rowAt(at.y());
  OnCellDoubleClick(row >= 0 && row < rowCount() ? row : -1, columnAt(at.x()));
}

void CGridCtrl::EndClickForDoubleClick() {
  KillClickTimer();
  m_bDoubleClicked = true;
}

void CGridCtrl::OnCellDoubleClick(int, int) {}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && HasFlag(GRID_DELETE)) {
    // One press deletes one row, however long the key is held.
    if (!m_bDeleteLatch) DeleteCurrentItem();
    m_bDeleteLatch = true;
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

void CGridCtrl::keyReleaseEvent(QKeyEvent* event) {
  // A held key also sends releases marked as auto-repeat; only the real one may clear the latch,
  // or holding Delete would delete row after row.
  if (event->key() == Qt::Key_Delete && !event->isAutoRepeat()) m_bDeleteLatch = false;
  QTableWidget::keyReleaseEvent(event);
}

void CGridCtrl::timerEvent(QTimerEvent* event) {
  if (m_nClickTimer != 0 && event->timerId() == m_nClickTimer) {
    OnClickTimer();
    return;
  }
  QTableWidget::timerEvent(event);
}

void CGridCtrl::KillClickTimer() {
  if (m_nClickTimer != 0) killTimer(m_nClickTimer);
  m_nClickTimer = 0;
}

void CGridCtrl::OnClickTimer() {
  // Timers started with startTimer repeat, so it is stopped first to fire once per click.
  KillClickTimer();
  // The row may have been deleted while the timer ran.
  if (m_nClickItem < 0 || m_nClickItem >= rowCount()) return;
  if (currentRow() != m_nClickItem || !m_bClickOnFocusedRow) {
    setCurrentCell(m_nClickItem, std::max(m_nClickSubItem, 0));
    return;
  }
  if (m_bEditLabels && CanEditCell(m_nClickItem, m_nClickSubItem)) EditCell(m_nClickItem, m_nClickSubItem);
}

bool CGridCtrl::MakeRowVisible(int row) {
  if (row < 0 || row >= rowCount() || columnCount() == 0) return false;
  // Scrolling to column 0 may also move the view sideways, so the horizontal position is saved and
  // put back.
  const int horizontal = horizontalScrollBar()->value();
  scrollTo(model()->index(row, 0), QAbstractItemView::EnsureVisible);
  horizontalScrollBar()->setValue(horizontal);
  return true;
}

// Moves the bar by just the hidden part: a left edge at -30 lowers the value by 30, and a right
// edge at 350 in a viewport 300 wide raises it by 50.
void CGridCtrl::ScrollColumnIntoView(int column) {
  updateGeometries();  // the scroll range after any column change
  const int left = columnViewportPosition(column);
  const int right = left + columnWidth(column);
  const int clientRight = viewport()->width();
  QScrollBar* bar = horizontalScrollBar();
  if (left < 0)
    bar->setValue(bar->value() + left);
  else if (right > clientRight)
    bar->setValue(bar->value() + (right - clientRight));
}

// Both scrolls must come before the positions are read, as they shift them. A column at 100, 80
// wide, gives left 104 and right 181, or the viewport's width if smaller; QRect's corner is
// inclusive, so the rectangle spans 104 to 180.
bool CGridCtrl::GetCellRect(int row, int column, QRect& rect) {
  if (!MakeRowVisible(row)) return false;
  if (column < 0 || column >= columnCount() || columnWidth(column) < kNarrowestEditableColumn) return false;
  ScrollColumnIntoView(column);
  const int left = columnViewportPosition(column) + 4;
  const int right = std::min(left - 3 + columnWidth(column), viewport()->width());
  const int top = rowViewportPosition(row);
  rect = QRect(QPoint(left, top), QPoint(right - 1, top + rowHeight(row) - 1));
  return true;
}

namespace {
// A missing heading or one without horizontal alignment counts as left; anything else but left and
// right becomes centred.
Qt::Alignment EditorAlignment(const QTableWidgetItem* heading) {
  const int alignment = (heading ? heading->textAlignment() : Qt::AlignLeft) & Qt::AlignHorizontal_Mask;
  if (alignment == Qt::AlignLeft || alignment == Qt::AlignRight) return Qt::Alignment(alignment);
  return alignment == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
}
}  // namespace

CInPlaceEdit* CGridCtrl::EditTextCell(int row, int column, int controlId) {
  QRect rect;
  if (!GetCellRect(row, column, rect)) return nullptr;
  const QTableWidgetItem* cell = item(row, column);
  return new CInPlaceEdit(this, row, column, cell ? cell->text() : QString(), rect,
                          EditorAlignment(horizontalHeaderItem(column)), controlId);
}

CInPlaceList* CGridCtrl::EditListCell(int row, int column, const QStringList& items, int controlId) {
  QRect rect;
  if (!GetCellRect(row, column, rect)) return nullptr;
  const QTableWidgetItem* cell = item(row, column);
  return new CInPlaceList(this, row, column, items, cell ? cell->text() : QString(), rect, controlId);
}

bool CGridCtrl::EndEditByKey(int key, bool& cancelled) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
  // Set before the focus moves, because the editor closes on losing the focus and must know by
  // then whether to keep its text.
  cancelled = key == Qt::Key_Escape;
  setFocus(Qt::OtherFocusReason);
  return true;
}

void CGridCtrl::EndEdit(QWidget* editor, int row, int column, const std::optional<QString>& text) {
  OnEndLabelEdit(row, column, text);
  editor->hide();
  // Deferred, since the editor may still be inside the event handler that led here.
  editor->deleteLater();
}

int CGridCtrl::ValidateEdit(int, int, const QString&) { return 1; }

// No text means cancelled, while an empty string is a real edit that clears the cell. The range is
// checked because rows or columns may have gone while the editor was open.
void CGridCtrl::OnEndLabelEdit(int row, int column, const std::optional<QString>& text) {
  if (text && row >= 0 && row < rowCount() && column >= 0 && column < columnCount() &&
      ValidateEdit(row, column, *text) > 0) {
    if (QTableWidgetItem* cell = item(row, column))
      cell->setText(*text);
    else
      setItem(row, column, new QTableWidgetItem(*text));
  }
  // Sent even when the text was refused or the cell is gone; `cancelled` is then still false.
  emit labelEditEnded(row, column, !text.has_value());
}

}  // namespace widgets
}  // namespace korvane
