#pragma once
// A top-level window's place as the suite stores it: the frame's rectangle
// (caption and borders included). Qt's geometry(), normalGeometry() and
// resize() are the client area's; pos(), move() and frameGeometry() are the
// frame's. The decorations are known only once a window manager has framed
// the shown window, and a maximized window's differ from a normal one's.

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace korvane {
inline namespace widgets {

// The decorations that `frame` holds around `client`.
QMargins FrameMargins(const QRect& frame, const QRect& client);
// The client rectangle whose frame, with `margins`, covers `frame`.
QRect ClientRectFor(const QRect& frame, const QMargins& margins);
// The frame that `margins` make around `client`.
QRect FrameRectFor(const QRect& client, const QMargins& margins);
// A top-level window's decorations as far as they are known yet (none
// before it is framed).
QMargins FrameMarginsOf(const QWidget& window);
// Neither maximized, minimized nor full screen.
bool IsNormalState(const QWidget& window);

// Puts a top-level window so that its frame covers a rectangle. When the
// decorations are not known yet the client takes the whole rectangle, and
// is made smaller by them once, as soon as the window is framed in the
// normal state; a size the window took in between stands.
class FramePlacer : public QObject {
 public:
  explicit FramePlacer(QWidget& window);

  void Place(const QRect& frame);
  // The frame placed and not yet fitted to the decorations (null once it
  // is, or once the window took another size).
  QRect PendingFrame() const { return m_placedFrame; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FitPlacedFrame(bool resized);

  QWidget& m_window;
  QRect m_placedFrame;  // until the decorations are known and fitted
};

// The frame rectangle a window has in the normal state, for saving: while it
// is maximized or minimized, the one it gets back when restored, with the
// decorations last seen in the normal state; the placer's frame while the
// window, started maximized or minimized, has not been normal yet.
class NormalFrame : public QObject {
 public:
  explicit NormalFrame(QWidget& window, const FramePlacer* placer = nullptr);

  QRect Rect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& m_window;
  const FramePlacer* m_placer;
  QMargins m_normalMargins;
};

}  // namespace widgets
}  // namespace korvane
