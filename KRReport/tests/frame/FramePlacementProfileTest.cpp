// The main frame's place through its profile section "Frame": the frame's
// rectangle (caption and borders included) is stored at the close and put
// back at the next start. The offscreen platform frames a shown window with
// a border, so a client rectangle taken for the frame would show.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "KRReport/ui/CMainFrame.h"
#include "KRReport/ui/FrameProfile.h"

namespace krreport {
namespace {

// The offscreen platform's window events are all queued by then.
void Settle() {
  for (int k = 0; k < 10; ++k) QCoreApplication::processEvents();
}

// As the program starts its frame: placed from the profile, then shown.
std::unique_ptr<CMainFrame> Start() {
  auto frame = std::make_unique<CMainFrame>();
  frame->RestorePlacement();
  frame->show();
  Settle();
  return frame;
}

StoredFramePlacement CloseAndRead(CMainFrame& frame) {
  EXPECT_TRUE(frame.close());
  return ReadFrameProfile();
}

void ExpectStored(const StoredFramePlacement& stored, const StoredFramePlacement& expected) {
  EXPECT_EQ(stored.status, expected.status);
  EXPECT_EQ(stored.top, expected.top);
  EXPECT_EQ(stored.left, expected.left);
  EXPECT_EQ(stored.bottom, expected.bottom);
  EXPECT_EQ(stored.right, expected.right);
}

TEST(FramePlacementProfile, TheFrameLandsOnTheStoredRectangleAndIsStoredAsItStands) {
  WriteFrameProfile({1, 100, 50, 400, 450});
  auto frame = Start();
  ASSERT_FALSE(korvane::FrameMarginsOf(*frame).isNull());
  EXPECT_EQ(frame->frameGeometry(), QRect(50, 100, 400, 300));
  ExpectStored(CloseAndRead(*frame), {1, 100, 50, 400, 450});  // a restart moves nothing

  frame = Start();
  frame->move(70, 120);
  Settle();
  ExpectStored(CloseAndRead(*frame), {1, 120, 70, 420, 470});
  EXPECT_EQ(Start()->frameGeometry(), QRect(70, 120, 400, 300));
}

TEST(FramePlacementProfile, AMaximizedFrameStoresTheRectangleItIsRestoredTo) {
  WriteFrameProfile({1, 100, 50, 400, 450});
  auto frame = Start();
  frame->showMaximized();
  Settle();
  ASSERT_NE(frame->frameGeometry(), QRect(50, 100, 400, 300));
  ExpectStored(CloseAndRead(*frame), {3, 100, 50, 400, 450});

  // It starts maximized, and comes back to that rectangle; never shown
  // normal, it stores the same again.
  frame = Start();
  EXPECT_TRUE(frame->isMaximized());
  ExpectStored(CloseAndRead(*frame), {3, 100, 50, 400, 450});
  frame = Start();
  frame->showNormal();
  Settle();
  EXPECT_EQ(frame->frameGeometry(), QRect(50, 100, 400, 300));
  ExpectStored(CloseAndRead(*frame), {1, 100, 50, 400, 450});
}

// A frame closed minimized starts minimized, and is restored to its rectangle.
TEST(FramePlacementProfile, AMinimizedFrameStartsMinimized) {
  WriteFrameProfile({2, 100, 50, 400, 450});
  auto frame = Start();
  EXPECT_TRUE(frame->isMinimized());
  ExpectStored(CloseAndRead(*frame), {2, 100, 50, 400, 450});
  frame = Start();
  frame->showNormal();
  Settle();
  EXPECT_EQ(frame->frameGeometry(), QRect(50, 100, 400, 300));
  ExpectStored(CloseAndRead(*frame), {1, 100, 50, 400, 450});
}

TEST(FramePlacementProfile, StoredValuesOffTheScreenOrTooSmallAreBroughtBack) {
  // The offscreen screen is 800 x 800: the corner stays an icon's size inside it.
  WriteFrameProfile({1, 5000, 3000, 5600, 3800});
  auto frame = Start();
  EXPECT_EQ(frame->frameGeometry(), QRect(768, 768, 800, 600));
  ExpectStored(CloseAndRead(*frame), {1, 768, 768, 1368, 1568});

  WriteFrameProfile({1, 100, 100, 150, 150});
  EXPECT_EQ(Start()->frameGeometry(), QRect(100, 100, 200, 200));
}

}  // namespace
}  // namespace krreport
