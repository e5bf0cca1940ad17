// A window's stored place is its frame's: the frame and client arithmetic,
// and a placed frame fitted once the window is framed (the offscreen
// platform frames a shown window with a border of its own).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMoveEvent>
#include <QWidget>

#include "shared/widgets/FramePlace.h"

namespace korvane {
namespace {

// The offscreen platform's window events are all queued by then.
void Settle() {
  for (int k = 0; k < 10; ++k) QCoreApplication::processEvents();
}

TEST(FramePlace, FrameAndClientRectanglesDifferByTheDecorations) {
  const struct {
    QRect frame;
    QMargins margins;
    QRect client;
  } cases[] = {
      {QRect(40, 30, 300, 200), QMargins(3, 26, 3, 3), QRect(43, 56, 294, 171)},  // caption and thin border
      {QRect(-8, -8, 1936, 1056), QMargins(8, 31, 8, 8), QRect(0, 23, 1920, 1017)},  // off the screen's edge
      {QRect(100, 100, 400, 300), QMargins(1, 2, 3, 4), QRect(101, 102, 396, 294)},  // every side its own
      {QRect(5, 6, 70, 80), QMargins(), QRect(5, 6, 70, 80)},                        // no decorations
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClientRectFor(c.frame, c.margins), c.client) << c.frame.x();
    EXPECT_EQ(FrameRectFor(c.client, c.margins), c.frame) << c.frame.x();
    EXPECT_EQ(FrameMargins(c.frame, c.client), c.margins) << c.frame.x();
  }
}

struct Window {
  QWidget window;
  FramePlacer placer{window};
  NormalFrame normal{window};
};

TEST(FramePlace, APlacedFrameLandsOnItsRectangleOnceTheWindowIsFramed) {
  Window w;
  const QRect frame(60, 70, 320, 240);
  w.placer.Place(frame);
  EXPECT_EQ(w.window.geometry().size(), frame.size()) << "no decorations known before the window is shown";
  w.window.show();
  Settle();
  const QMargins margins = FrameMarginsOf(w.window);
  ASSERT_FALSE(margins.isNull()) << "the platform frames its windows";
  EXPECT_EQ(w.window.frameGeometry(), frame);
  EXPECT_EQ(w.window.geometry(), ClientRectFor(frame, margins));
  EXPECT_EQ(w.normal.Rect(), frame);

  // Placed again with the decorations known: at once.
  const QRect home(256, 256, 512, 512);
  w.placer.Place(home);
  Settle();
  EXPECT_EQ(w.window.frameGeometry(), home);

  // Maximized, the normal frame is the one it comes back to.
  w.window.showMaximized();
  Settle();
  ASSERT_NE(w.window.frameGeometry(), home);
  EXPECT_EQ(w.normal.Rect(), home);
  w.window.showNormal();
  Settle();
  EXPECT_EQ(w.window.frameGeometry(), home);
}

TEST(FramePlace, ASizeTakenBeforeTheWindowIsFramedStands) {
  Window w;
  w.placer.Place(QRect(60, 70, 320, 240));
  w.window.resize(200, 150);
  w.window.show();
  Settle();
  EXPECT_EQ(w.window.size(), QSize(200, 150));
}

// As a window manager may report a maximized window coming back: the normal
// state and position first, the normal size after them.
TEST(FramePlace, AMoveBeforeTheNormalSizeIsReportedKeepsTheFitting) {
  Window w;
  const QRect frame(60, 70, 320, 240);
  w.placer.Place(frame);
  w.window.resize(500, 400);  // hidden: its resize event waits for the show
  QMoveEvent move(frame.topLeft(), QPoint());
  QApplication::sendEvent(&w.window, &move);
  w.window.resize(frame.size());
  w.window.show();
  Settle();
  EXPECT_EQ(w.window.frameGeometry(), frame);
}

}  // namespace
}  // namespace korvane
