// The gauge window's mouse and keyboard: rim cursors, moves and resizes in
// 8-pixel steps, the context menu on a double-click, the accelerators.
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

#include "gauges/framework/GaugeWindow.h"
#include "gauges/framework/GaugeWindowGeometry.h"

namespace gauges {

// Takes HitZone's numbering. Kind 0 would fall into the default branch, so callers sort out the
// inside of the window first.
Qt::CursorShape ResizeCursor(int kind) {
  switch (kind) {
    case 1:
      return Qt::SizeBDiagCursor;
    case 2:
      return Qt::SizeVerCursor;
    case 3:
      return Qt::SizeFDiagCursor;
    default:
      return Qt::SizeHorCursor;
  }
}

int GaugeWindow::CursorKindAt(QPoint p) const { return HitZone(p.x(), p.y(), width(), height()); }

// Resizes by the mouse's distance from the window's centre, so the direction of the pull does not
// matter: dx 30 and dy 40 give r 50. The squares are taken as doubles so that they cannot overflow
// an int.
void GaugeWindow::ResizeDrag(QPoint p) {
  const int dx = p.x() - width() / 2;
  const int dy = height() / 2 - p.y();
  const int r = static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
  // Each step starts from the rectangle saved at the press, so rounding never adds up over a drag.
  // A refused size leaves the window at the last accepted one.
  if (const auto grown = ResizedRect(resizeStart_, r, maxSize_)) {
    windowRect_ = *grown;
    MoveTo(*grown);
  }
}

void GaugeWindow::OnWindowMoved(const WindowRect& rect) { windowRect_ = rect; }

void GaugeWindow::OnLeftDoubleClick(QPoint clientPoint) { ShowContextMenu(mapToGlobal(clientPoint)); }

void GaugeWindow::ShowHoverCursor(int kind) {
  if (kind == 0) {
    RestoreCursor();
    return;
  }
  // Marks that a cursor of our own is set; RestoreCursor does nothing without it.
  cursorSaved_ = true;
  setCursor(ResizeCursor(kind));
}

void GaugeWindow::RestoreCursor() {
  if (cursorSaved_) {
    unsetCursor();
    cursorSaved_ = false;
  }
}

void GaugeWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QDialog::mousePressEvent(event);
    return;
  }
  const QPoint p = event->position().toPoint();
  const int kind = CursorKindAt(p);
  dragStart_ = p;
  if (kind == 0) {
    cursorSaved_ = true;
    setCursor(Qt::SizeAllCursor);
    dragMode_ = 1;
  } else {
    dragMode_ = 2;
    // Fixed for the whole drag, as ResizeDrag measures from it.
    resizeStart_ = WindowRectNow();
    setCursor(ResizeCursor(kind));
  }
}

void GaugeWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (dragMode_ == 0) {
    hoverKind_ = CursorKindAt(p);
    ShowHoverCursor(hoverKind_);
  } else if (dragMode_ == 1) {
    // dragStart_ is not updated: it is a client point and travels with the window. With a start x
    // of 100 and the mouse at 113 the window moves 8, and the other 5 count as travel at the next
    // event.
    const WindowRect moved = MovedRect(WindowRectNow(), dragStart_.x(), dragStart_.y(), p.x(), p.y());
    MoveTo(moved);
    OnWindowMoved(moved);
  } else {
    ResizeDrag(p);
  }
}

void GaugeWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QDialog::mouseReleaseEvent(event);
    return;
  }
  // The end is reported while dragMode_ still says resize, and also when the size never changed.
  if (dragMode_ == 2) {
    OnResizeEnd();
  }
  dragMode_ = 0;
  RestoreCursor();
}

// The base class would treat a double-click as another press; leaving it out keeps the second
// click from starting a drag.
void GaugeWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    OnLeftDoubleClick(event->position().toPoint());
  }
}

void GaugeWindow::contextMenuEvent(QContextMenuEvent* event) {
  // From the keyboard the menu opens at the window's centre.
  const QPoint global =
      event->reason() == QContextMenuEvent::Keyboard ? geometry().center() : event->globalPos();
  ShowContextMenu(global);
}

void GaugeWindow::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    // QDialog would take these keys as its default button or as reject.
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return;  // the keyboard never ends the window
    case Qt::Key_Plus:
      if (ctrl && keypad) OnCommand(kZoomIn);
      return;
    case Qt::Key_Minus:
      if (ctrl && keypad) OnCommand(kZoomOut);
      return;
    case Qt::Key_Space:
      OnCommand(kMarker);
      return;
    case Qt::Key_Backspace:
      if (ctrl) OnCommand(traits_.resetPositionCommand);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace gauges
