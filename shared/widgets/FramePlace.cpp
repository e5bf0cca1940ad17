#include "shared/widgets/FramePlace.h"

#include <QEvent>
#include <QWidget>

namespace korvane {
inline namespace widgets {

namespace {

// The events after which the window's place or its decorations may be new.
bool MayChangeTheFrame(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowStateChange:
      return true;
    default:
      return false;
  }
}

}  // namespace

QMargins FrameMargins(const QRect& frame, const QRect& client) {
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

QRect ClientRectFor(const QRect& frame, const QMargins& margins) { return frame.marginsRemoved(margins); }

QRect FrameRectFor(const QRect& client, const QMargins& margins) { return client.marginsAdded(margins); }

QMargins FrameMarginsOf(const QWidget& window) {
  return FrameMargins(window.frameGeometry(), window.geometry());
}

bool IsNormalState(const QWidget& window) {
  return (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) == 0;
}

FramePlacer::FramePlacer(QWidget& window) : m_window(window) { m_window.installEventFilter(this); }

void FramePlacer::Place(const QRect& frame) {
  const QMargins margins = FrameMarginsOf(m_window);
  m_placedFrame = margins.isNull() ? frame : QRect();
  m_window.move(frame.topLeft());  // a top-level window's position is its frame's
  m_window.resize(ClientRectFor(frame, margins).size());
}

// Coming back from maximized, the normal state and position may be reported
// before the normal size: only a resize in the normal state settles the size.
void FramePlacer::FitPlacedFrame(bool resized) {
  if (!IsNormalState(m_window)) return;  // fitted when the window is back in the normal state
  if (m_window.size() != m_placedFrame.size()) {
    if (resized) m_placedFrame = QRect();  // resized since: that size stands
    return;
  }
  const QMargins margins = FrameMarginsOf(m_window);
  if (margins.isNull()) return;
  const QRect frame = m_placedFrame;
  m_placedFrame = QRect();  // once: the events of the fitting below pass by
  m_window.resize(ClientRectFor(frame, margins).size());
  m_window.move(frame.topLeft());
}

bool FramePlacer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_window && !m_placedFrame.isNull() && MayChangeTheFrame(*event)) {
    FitPlacedFrame(event->type() == QEvent::Resize);
  }
  return false;
}

NormalFrame::NormalFrame(QWidget& window, const FramePlacer* placer) : m_window(window), m_placer(placer) {
  m_window.installEventFilter(this);
}

QRect NormalFrame::Rect() const {
  if (IsNormalState(m_window)) return m_window.frameGeometry();
  if (m_placer != nullptr && !m_placer->PendingFrame().isNull()) return m_placer->PendingFrame();
  const QRect normal = m_window.normalGeometry();
  return FrameRectFor(normal.isValid() ? normal : m_window.geometry(), m_normalMargins);
}

bool NormalFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_window && MayChangeTheFrame(*event) && m_window.isVisible() && IsNormalState(m_window)) {
    m_normalMargins = FrameMarginsOf(m_window);
  }
  return false;
}

}  // namespace widgets
}  // namespace korvane
