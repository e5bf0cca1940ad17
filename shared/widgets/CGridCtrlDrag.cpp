// Dragging a grid's rows: within the list, onto another grid, or out of it.
// The pointer stays with the list from the start of a drag to the release;
// a small picture of the row follows it, and the row under it in a grid
// that takes the drop is highlighted.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "shared/widgets/CGridCtrl.h"

namespace korvane {
inline namespace widgets {

namespace {
// The picture's offset from the pointer.
const QPoint kDragHotSpot(8, 8);

// Climbs from the given widget through its parents to the nearest grid, since the widget under the
// pointer is usually a grid's viewport or an editor in it. The climb ends at the window, so a grid
// that merely owns a dialog is not found from inside that dialog. Null gives null.
CGridCtrl* GridOf(QWidget* window) {
  for (QWidget* w = window; w != nullptr; w = w->parentWidget()) {
    if (auto* grid = qobject_cast<CGridCtrl*>(w)) return grid;
    if (w->isWindow()) break;
  }
  return nullptr;
}
}  // namespace

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Cleared for every button, so that only a left press on a row can arm a drag.
  m_nPressItem = -1;
  if (event->button() == Qt::LeftButton) {
    m_pressPoint = at;
    m_nPressItem = rowAt(at.y());
    // Must be read before the base handler moves the current row: with row 2 current, a press on
    // row 4 gives false here but would compare equal afterwards.
    m_bPressOnFocusedRow = m_nPressItem >= 0 && m_nPressItem == currentRow();
  } else if (event->button() == Qt::RightButton) {
    const QModelIndex hit = indexAt(at);
    SetCurCell(hit.isValid() ? hit.row() : -1, hit.isValid() ? hit.column() : -1);
  }
  QTableWidget::mousePressEvent(event);
}

// Once a drag runs, moves go to TrackDrag alone, so the base class cannot sweep a selection
// meanwhile. Before that, the press turns into a drag when the pointer has gone far enough: with a
// start distance of 10, 6 across and 4 down is enough.
void CGridCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint global = event->globalPosition().toPoint();
  if (m_bDragging) {
    TrackDrag(global);
    return;
  }
  const bool canDrag = HasFlag(GRID_DRAG_OUT) || HasFlag(GRID_REORDER);
  if (canDrag && m_nPressItem >= 0 && m_nPressItem < rowCount() &&
      event->buttons().testFlag(Qt::LeftButton) &&
      (event->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
    BeginDrag(m_nPressItem, global);
    // BeginDrag gives up when it gets no picture; the move is then an ordinary one.
    if (m_bDragging) return;
  }
  QTableWidget::mouseMoveEvent(event);
}

void CGridCtrl::BeginDrag(int row, const QPoint& global) {
  KillClickTimer();
  m_nDragItem = row;
  m_pDragImage.reset();
  const QRect rowRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
  const QPixmap picture = viewport()->grab(rowRect);
  if (picture.isNull()) return;
  // A window without a parent can follow the pointer beyond the grid's own window; m_pDragImage
  // owns it.
  auto image = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
  image->setAttribute(Qt::WA_TransparentForMouseEvents);
  image->setWindowOpacity(0.7);
  image->setPixmap(picture);
  image->resize(picture.size());
  image->move(global - kDragHotSpot);
  image->show();
  m_pDragImage = std::move(image);
  m_bDragging = true;
  m_nDropItem = -1;
  // Gives the first TrackDrag a grid to compare with.
  m_pDropWnd = this;
  // From here moves and the release arrive at this grid wherever the pointer is; EndDrag gives the
  // mouse back.
  grabMouse();
}

QWidget* CGridCtrl::WindowUnderPointer(const QPoint& global) {
  // The picture lies under the pointer itself.
  if (m_pDragImage) m_pDragImage->hide();
  QWidget* window = QApplication::widgetAt(global);
  if (m_pDragImage) m_pDragImage->show();
  return window;
}

bool CGridCtrl::DropAllowed(const CGridCtrl& target) const {
  return (HasFlag(GRID_DRAG_OUT) && target.HasFlag(GRID_ACCEPT_DROP)) ||
         (HasFlag(GRID_REORDER) && &target == this);
}

// Stores the row for paintEvent, -1 for none. An unchanged row returns early, so moving within one
// row causes no repaint.
void CGridCtrl::SetDropHilite(int row) {
  if (m_nDropHilited == row) return;
  m_nDropHilited = row;
  viewport()->update();
}

void CGridCtrl::TrackDrag(const QPoint& global) {
  if (m_pDragImage) m_pDragImage->move(global - kDragHotSpot);
  QWidget* window = WindowUnderPointer(global);
  CGridCtrl* oldGrid = GridOf(m_pDropWnd);
  CGridCtrl* grid = GridOf(window);
  // Only a grid the pointer has left is cleared.
  if (oldGrid != nullptr && oldGrid != grid) oldGrid->SetDropHilite(-1);
  m_nDropItem = -1;
  m_pDropWnd = window;
  if (grid == nullptr || !DropAllowed(*grid)) return;
  // The row is looked up in the target's own viewport coordinates. Below the last row it is -1,
  // which also clears the highlight.
  m_nDropItem = grid->rowAt(grid->viewport()->mapFromGlobal(global).y());
  grid->SetDropHilite(m_nDropItem);
}

void CGridCtrl::EndDrag(const QPoint& global, Qt::KeyboardModifiers flags) {
  releaseMouse();
  // The drag state is gone before a drop handler runs, so moves during the handler no longer count
  // as dragging.
  m_bDragging = false;
  m_nPressItem = -1;
  m_pDragImage.reset();
  QWidget* window = WindowUnderPointer(global);
  if (CGridCtrl* old = GridOf(m_pDropWnd)) old->SetDropHilite(-1);
  m_pDropWnd = window;
  // With no widget of this application under the pointer, the row stays where it is.
  if (window == nullptr) return;
  if (CGridCtrl* grid = GridOf(window)) {
    m_nDropItem = grid->rowAt(grid->viewport()->mapFromGlobal(global).y());
    OnDropOnGrid(*grid);
  } else {
    OnDropOutside(window, flags, global);
  }
}

void CGridCtrl::OnDropOutside(QWidget*, Qt::KeyboardModifiers, const QPoint&) {
  if (HasFlag(GRID_DELETE) && m_nDragItem >= 0) RemoveRow(m_nDragItem);
}

void CGridCtrl::OnDropOnGrid(CGridCtrl& target) {
  // A grid that refuses the row counts as a place outside the list, where GRID_DELETE decides.
  if (!DropAllowed(target)) {
    if (HasFlag(GRID_DELETE)) RemoveRow(m_nDragItem);
    return;
  }
  target.SetDropHilite(-1);
  GridAction action;
  action.kind = &target == this ? GridAction::kReorder : GridAction::kTransfer;
  action.sourceId = ControlId();
  action.targetId = target.ControlId();
  // A drop below the last row appends: in a target of 5 rows, -1 becomes 5.
  action.targetIndex = m_nDropItem >= 0 ? m_nDropItem : target.rowCount();
  action.sourceIndex = m_nDragItem;
  if (const QTableWidgetItem* cell = item(m_nDragItem, 0)) action.text = cell->text();
  if (&target != this) {
    // The flag is the source grid's: it decides whether the row leaves this list or stays in it as
    // well.
    if (HasFlag(GRID_MOVE))
      OnMoveAction(action, target);
    else
      OnCopyAction(action, target);
  } else if (HasFlag(GRID_REORDER)) {
    OnReorderAction(action);
  }
}

void CGridCtrl::paintEvent(QPaintEvent* event) {
  QTableWidget::paintEvent(event);
  // The highlighted row may have been removed since it was set.
  if (m_nDropHilited < 0 || m_nDropHilited >= rowCount()) return;
  QPainter painter(viewport());
  QColor mark = palette().color(QPalette::Highlight);
  // Painted over the finished cells, so it has to let their text show through.
  mark.setAlpha(110);
  painter.fillRect(
      QRect(0, rowViewportPosition(m_nDropHilited), viewport()->width(), rowHeight(m_nDropHilited)), mark);
}

}  // namespace widgets
}  // namespace korvane
