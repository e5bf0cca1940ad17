// The gauge window's mouse and keyboard: rim zones, moves and resizes in
// 8-pixel steps, the context menu on a double-click, the accelerators.
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

#include "Weight/ui/OCircularDlg.h"
#include "gauges/framework/GaugeWindowGeometry.h"

namespace heftor {

namespace {

// Zone 0 never reaches this, since both callers handle it first; zones other than 1 to 3 get the
// horizontal arrows.
Qt::CursorShape ZoneCursor(int zone) {
  switch (zone) {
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

}  // namespace

void OCircularDlg::ShowHoverCursor(int zone) {
  if (zone == 0) {
    RestoreCursor();
    return;
  }
  // The flag tells RestoreCursor that there is a cursor to undo, so leaving the rim resets it once
  // and further moves inside do nothing.
  m_bCursorSaved = true;
  setCursor(ZoneCursor(zone));
}

void OCircularDlg::RestoreCursor() {
  if (m_bCursorSaved) {
    unsetCursor();
    m_bCursorSaved = false;
  }
}

void OCircularDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QDialog::mousePressEvent(event);
    return;
  }
  m_bLeftButtonDown = true;
  const QPoint p = event->position().toPoint();
  const int zone = gauges::HitZone(p.x(), p.y(), width(), height());
  if (zone == 0) {
    m_bCursorSaved = true;
    setCursor(Qt::SizeAllCursor);
    // The grab point is kept in window coordinates. As the window follows the pointer, every later
    // move is measured against this same point.
    m_dragStart = p;
    m_nDragMode = 1;
  } else {
    m_nDragMode = 2;
    // Each resize step starts from the rectangle held at the press, so rounding to steps does not
    // build up during the drag.
    m_resizeStart = WindowRectNow();
    setCursor(ZoneCursor(zone));
  }
}

// Drag mode 0 only tracks the hover zone, 1 moves the window and 2 resizes it.
void OCircularDlg::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (m_nDragMode == 0) {
    m_nHoverZone = gauges::HitZone(p.x(), p.y(), width(), height());
    ShowHoverCursor(m_nHoverZone);
  } else if (m_nDragMode == 1) {
    MoveTo(gauges::MovedRect(WindowRectNow(), m_dragStart.x(), m_dragStart.y(), p.x(), p.y()));
  } else {
    const int dx = p.x() - width() / 2;
    const int dy = height() / 2 - p.y();
    // The size follows the pointer's distance from the centre, whichever way it lies. In a 200 by
    // 200 window a pointer at (160, 20) gives dx 60, dy 80 and r 100.
    const int r = static_cast<int>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
    // Without a result the window keeps its present rectangle.
    if (const auto grown = gauges::ResizedRect(m_resizeStart, r, m_nMaxSize)) {
      MoveTo(*grown);
    }
  }
}

void OCircularDlg::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing another button must not end a drag that the left button still holds.
  if (event->button() != Qt::LeftButton) {
    QDialog::mouseReleaseEvent(event);
    return;
  }
  m_bLeftButtonDown = false;
  m_nDragMode = 0;
  RestoreCursor();
}

// The base handler is not called, because QWidget's would treat the double-click as another press
// and start a drag under the menu.
void OCircularDlg::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    ShowContextMenu(mapToGlobal(event->position().toPoint()));
  }
}

void OCircularDlg::contextMenuEvent(QContextMenuEvent* event) {
  // From the keyboard the menu opens at the window's centre.
  const QPoint global =
      event->reason() == QContextMenuEvent::Keyboard ? geometry().center() : event->globalPos();
  ShowContextMenu(global);
}

void OCircularDlg::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool keypad = event->modifiers() & Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return;  // the keyboard never ends the window
    case Qt::Key_Plus:
      // Zooming needs Ctrl and the keypad key together; any other plus or minus is swallowed here
      // and does not reach QDialog.
      if (ctrl && keypad) OnCommand(kZoomIn);
      return;
    case Qt::Key_Minus:
      if (ctrl && keypad) OnCommand(kZoomOut);
      return;
    case Qt::Key_Space:
      OnCommand(kWeightDiff);
      return;
    case Qt::Key_Backspace:
      if (ctrl) OnCommand(kResetPosition);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace heftor
