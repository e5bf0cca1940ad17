// The frame offscreen: its views, the dialog bar taking depth messages from
// a real second process, the status bar, the splitter, and the views' drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QToolBar>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Fathomel/app/CKorvaneApp.h"
#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/tests/ui/FrameFixture.h"
#include "Fathomel/ui/CDepthTrackView.h"
#include "Fathomel/ui/CKorvaneView.h"
#include "Fathomel/ui/CMainFrame.h"
#include "Fathomel/ui/CSchematicView.h"
#include "Fathomel/ui/CommandIds.h"
#include "Fathomel/ui/OMainDialogBar.h"
#include "platform/files/WindowsPath.h"
#include "platform/hid/FakeBackend.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeDirectory.h"
#include "platform/notices/NoticeReceiver.h"
#include "platform/notices/NoticeSender.h"
#include "shared/commands/CommandIds.h"
#include "testsupport/TestEnvironment.h"

// Exercises the main frame as users and other programs do: through its command table, mouse and
// splitter events, and depth messages from another process. Tests start from the frame that
// FrameTest builds, and call Settle where queued events or layout must run before a result is
// read. Drawing is checked by sampling image pixels, the stored position by reading the display
// file's bytes. This role is the sending process: it looks up the window by title and sends one
// double as raw bytes, exiting with 0 if the answer was 1, 2 without a window, 3 on another answer
// and 4 with too few arguments.
KORVANE_CHILD_ROLE(send_depth) {
  const auto window = platform::findWindowByTitle("Fathomel");
  if (!window) return 2;
  if (argc < 3) return 4;
  const std::uint64_t code = std::stoull(argv[1]);
  const double value = std::stod(argv[2]);
  std::uint8_t bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  return platform::sendCopyData(*window, code, bytes) == 1 ? 0 : 3;
}

namespace fathomel {
namespace {

using test::FrameTest;
using test::Settle;

class ProcessFrameTest : public FrameTest {
 protected:
  // Runs the child while the frame's thread answers notices.
  int SendFromChild(std::uint64_t code, double value) {
    // The child waits for the frame's answer, and the frame answers on this thread. Blocking here
    // until the child ended would leave both waiting, so the loop below keeps running events in
    // short steps instead.
    QProcess child;
    // 17 significant digits carry a double through text without loss, so the child sends exactly
    // the value given here.
    child.start(QString::fromStdString(korvane::test::selfExecutable().string()),
                {"--child=send_depth", QString::number(code), QString::number(value, 'g', 17)});
    // -1 is none of the role's own exit codes, so a child that never ran is not mistaken for one
    // that was refused.
    if (!child.waitForStarted()) return -1;
    while (child.state() != QProcess::NotRunning) Settle(10);
    Settle();
    return child.exitCode();
  }
};

TEST_F(ProcessFrameTest, DepthMessagesFromAnotherProcessReachTheDialogBar) {
  platform::NoticeReceiver receiver;
  // The title has to be the one the child searches for, and the window and its handler must be in
  // place before the child is started.
  auto* notices = new platform::NoticeWindow(receiver, "Fathomel", frame.get());
  notices->setCopyDataHandler(
      [this](const platform::CopyDataBlock& block) { return frame->OnCopyData(block); });
  // An exit code of 0 already proves that the frame answered the message with 1. Code 9 sets the
  // primary depth, given in metres.
  ASSERT_EQ(SendFromChild(9, 850.5), 0);
  EXPECT_EQ(frame->DialogBar()->Primary()->text(), "850.50m");
  // The document took it: the preset for 850.5 m is queued for the primary counter.
  EXPECT_TRUE(doc.Encoder().HasPendingCommand());

  // Switching to feet changes the display but not the messages, which stay in metres: 2 m arrives
  // and shows as 2 * 3.28084 = 6.56ft.
  doc.Settings().m_units.m_nDepthUnit = 1;
  doc.ApplyUnits();
  ASSERT_EQ(SendFromChild(10, 2.0), 0);
  EXPECT_EQ(frame->DialogBar()->Primary()->text(), "6.56ft");  // 2 m on a primary of 0 m
  // Code 11 is accepted as well, but it must leave the primary box as it was.
  ASSERT_EQ(SendFromChild(11, 5.0), 0);
  EXPECT_EQ(frame->DialogBar()->Primary()->text(), "6.56ft");
}

TEST_F(FrameTest, TypedDepthThatIsNoNumberIsRefusedAndTheBoxRestored) {
  QLineEdit* box = frame->DialogBar()->Primary();
  // A valid entry first, so that there is a known text for the box to go back to after each
  // refusal.
  box->setText("30.5m");
  emit frame->command(kCmdPrimaryDepth);
  Settle();
  box->setText("deep");
  emit frame->command(kCmdPrimaryDepth);
  Settle();
  EXPECT_EQ(box->text(), "30.5m");
  // Written like a number but beyond the range of a double, which ends near 1.8e308, so it must be
  // refused just as a word is.
  box->setText("1e999m");
  emit frame->command(kCmdPrimaryDepth);
  EXPECT_EQ(box->text(), "30.5m");
}

TEST_F(FrameTest, StatusBarShowsCompensatedAndVerticalDepth) {
  frame->OnTimer();
  EXPECT_EQ(frame->PaneText(1).toStdString(), "Compensated: " + doc.FormatCompensated());
  EXPECT_EQ(frame->PaneText(2).toStdString(), "TVD: " + doc.FormatTVD());
  // The checks above compare with the document's own formatting; this one pins the literal text,
  // so a change in the formatting is noticed too.
  EXPECT_TRUE(frame->PaneText(2).startsWith("TVD: 0.00m"));
}

TEST_F(FrameTest, DraggingTheFirstBarKeepsTheTrackWidth) {
  QSplitter* splitter = frame->Splitter();
  const QList<int> before = splitter->sizes();
  // Both panes need some width, or there would be nothing to take the 40 pixels from and the
  // comparison would prove nothing.
  ASSERT_GT(before[1], 0);
  ASSERT_GT(before[2], 0);
  QList<int> dragged = before;
  dragged[0] += 40;
  dragged[2] -= 40;  // as if the splitter had taken it from the track
  splitter->setSizes(dragged);
  // setSizes() does not emit splitterMoved, so the signal of a real drag is sent by hand, with the
  // new position and bar 1. The frame's handler then gives the track its 40 pixels back and takes
  // them from the middle pane.
  emit splitter->splitterMoved(dragged[0], 1);
  const QList<int> after = splitter->sizes();
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(after[1], before[1] - 40);
  frame->CollectDisplaySettings();
  // The position is kept as a share of the splitter's width, not in pixels, so it can be applied
  // to a window of another size.
  EXPECT_NEAR(app.Display().m_dFirstFraction, double(after[0]) / splitter->width(), 1e-9);
}

TEST_F(FrameTest, HiddenPanesLeaveTheOdometerTheWholeWidth) {
  // The fixture starts with the panes shown, so the first toggle hides them and the second brings
  // them back.
  frame->TogglePanes();
  Settle();
  EXPECT_EQ(frame->OdometerView()->width(), frame->Splitter()->width());
  frame->TogglePanes();
  Settle();
  EXPECT_GT(frame->DepthTrackView()->width(), 0);
}

TEST_F(FrameTest, OdometerCellsAreDrawnInTheirColours) {
  CKorvaneView* view = frame->OdometerView();
  view->DrawFrame();
  const QImage& image = view->Frame();
  const platform::GdiRect row = view->Rows().rows[kRowSpeed];
  // The speed row's box: a 3-pixel black outline round cells on the speed colour.
  const int top = row.top + view->Rows().third + 3;
  EXPECT_EQ(image.pixelColor(row.left + 1, top + 1), QColor(0, 0, 0));
  bool speedColour = false;
  // The scan runs along one line just below the outline. Digits may cover part of it, so a single
  // pixel in the speed colour is enough; the last cell on the right is left out.
  for (int x = row.left + 4; x < row.right - view->Rows().cellWidth - 4; ++x) {
    speedColour = speedColour || image.pixelColor(x, top + 5) == QColor(0, 128, 64);
  }
  EXPECT_TRUE(speedColour);
}

TEST_F(FrameTest, DoubleClickOnTheDepthRowCyclesTheUnit) {
  CKorvaneView* view = frame->OdometerView();
  const platform::GdiRect row = view->Rows().rows[kRowPrimary];
  // The middle of the row, taken from the same row layout that the view draws with, so the test
  // follows changes in size.
  const QPoint at((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  QMouseEvent click(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(view, &click);
  // The fixture's unit is metres, index 0, so one step of the cycle leads to feet, index 1.
  EXPECT_EQ(doc.Settings().m_units.m_nDepthUnit, 1u);
  EXPECT_EQ(doc.Primary().m_strDepthLabel, "ft");
}

TEST_F(FrameTest, SchematicDrawsItemBandsAndTheTool) {
  // Tells the views that the items have changed before the schematic is drawn, so that the casing
  // from the fixture's item source appears.
  frame->UpdateAllViews(kHintItemsChanged);
  CSchematicView* view = frame->SchematicView();
  QImage image;
  view->DrawFrame(image);
  ASSERT_FALSE(image.isNull());
  double top = 0;
  double bottom = 0;
  doc.GetTrack(top, bottom);
  // The track runs from -50 m to 50 m, so 20 m lies at (20 + 50) / 100 = 0.7 of the height, inside
  // the casing that ends at 0.8, and 40 m at 0.9, below it. Across, a quarter of the width is
  // inside the 20 % to 80 % band and a tenth is outside.
  const auto yOf = [&](double metres) { return int((metres - top) / (bottom - top) * image.height()); };
  // The casing from 10 m to 30 m across 20 % to 80 %.
  EXPECT_EQ(image.pixelColor(image.width() / 4, yOf(20)), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(image.width() / 10, yOf(20)), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(image.width() / 4, yOf(40)), QColor(255, 255, 255));
  // The tool hangs at the middle at the primary depth (its line one pixel
  // wide, beside the middle of a view of odd width).
  bool line = false;
  for (int x = image.width() / 2 - 1; x <= image.width() / 2 + 1; ++x) {
    line = line || image.pixelColor(x, 0) == QColor(0, 0, 0);
  }
  EXPECT_TRUE(line);
}

TEST_F(FrameTest, DepthTrackWritesItsScale) {
  frame->UpdateAllViews(kHintItemsChanged);
  CDepthTrackView* view = frame->DepthTrackView();
  QImage image;
  view->DrawFrame(image);
  ASSERT_FALSE(image.isNull());
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    // Looks at the right half only. The background's lightness is 224, far above the limit of 100,
    // so it adds nothing to the count.
    for (int x = image.width() / 2; x < image.width(); ++x) dark += image.pixelColor(x, y).lightness() < 100;
  }
  EXPECT_GT(dark, 20);  // the numbers of the scale
  EXPECT_EQ(image.pixelColor(1, image.height() - 2), QColor(240, 240, 208));
}

}  // namespace
}  // namespace fathomel

namespace fathomel {
namespace {

using test::FrameTest;
using test::Settle;
using Rect = std::array<std::int32_t, 4>;

// The display file's window rectangle: behind the magic and the name (one
// length byte and 14 characters each), the section end and the version.
Rect SavedRectangle(const CKorvaneApp& app) {
  std::string path;
  app.FindGaugeFile(path);
  std::ifstream in(platform::nativePath(path), std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Rect rect{};
  // The offset comes to 38 bytes and the rectangle takes 16 more, so a file needs at least 54. A
  // missing or shorter one yields four zeros, which match no position expected here.
  constexpr std::size_t kAt = 15 + 15 + 4 + 4;
  if (bytes.size() >= kAt + sizeof rect) std::memcpy(rect.data(), bytes.data() + kAt, sizeof rect);
  return rect;
}

Rect FrameRect(const QWidget& window) {
  // QRect::right() is the last pixel inside, one less than left + width: a frame at 40 with a
  // width of 600 ends at 640, not 639. The file stores the edge beyond the last pixel, so it is
  // worked out here.
  const QRect r = window.frameGeometry();
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

TEST_F(FrameTest, OnlyTheWindowPositionCommandsStoreThePosition) {
  // Without the folders the display file could not be written, and there would be nothing to read
  // back.
  CKorvaneApp::CreateFolders();
  ASSERT_TRUE(frame->Actions().Execute(kCmdResetWindowPosition));
  EXPECT_EQ(SavedRectangle(app), (Rect{256, 256, 768, 768}));
  // Moves the frame away from the stored position, so that a close which wrote the current
  // rectangle would show up as a difference.
  frame->setGeometry(40, 30, 600, 400);
  Settle();
  // What the document's close writes (the frame's rows collected first).
  frame->CollectDisplaySettings();
  app.SaveGaugeFile();
  EXPECT_EQ(SavedRectangle(app), (Rect{256, 256, 768, 768})) << "a close keeps the stored position";
  ASSERT_TRUE(frame->Actions().Execute(kCmdSaveWindowPosition));
  const Rect saved = FrameRect(*frame);
  EXPECT_EQ(SavedRectangle(app), saved) << "the frame's rectangle, not the client area's";
  // The same check again, now with a position that the user saved and not the reset one.
  frame->setGeometry(90, 80, 500, 300);
  Settle();
  frame->CollectDisplaySettings();
  app.SaveGaugeFile();
  EXPECT_EQ(SavedRectangle(app), saved);
}

TEST_F(FrameTest, TheToolbarStartsHiddenAndTheViewMenuTogglesIt) {
  QToolBar* toolbar = frame->findChild<QToolBar*>("toolBar");
  ASSERT_NE(toolbar, nullptr);
  EXPECT_FALSE(toolbar->isVisible());
  QAction* toggle = frame->Actions().Action(korvane::kCmdViewToolbar);
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(toggle->text(), "&Toolbar");
  // The check mark follows the toolbar only when the actions are updated, so each look at
  // isChecked() comes after UpdateAll().
  frame->Actions().UpdateAll();
  EXPECT_FALSE(toggle->isChecked());
  ASSERT_TRUE(frame->Actions().Execute(korvane::kCmdViewToolbar));
  EXPECT_TRUE(toolbar->isVisible());
  frame->Actions().UpdateAll();
  EXPECT_TRUE(toggle->isChecked());
  // Its buttons are the panel's commands.
  const QList<QAction*> buttons = toolbar->actions();
  EXPECT_TRUE(buttons.contains(frame->Actions().Action(kCmdSettings)));
  EXPECT_TRUE(buttons.contains(frame->Actions().Action(korvane::kCmdAppAbout)));
  // Collected while the toolbar is still visible; the toggle after it hides the bar again.
  frame->CollectDisplaySettings();
  EXPECT_EQ(app.Display().m_bToolbar, 1u);
  ASSERT_TRUE(frame->Actions().Execute(korvane::kCmdViewToolbar));
  EXPECT_FALSE(toolbar->isVisible());
}

TEST_F(FrameTest, RestoreCentresTheWindowAndKeepsItsSize) {
  frame->setGeometry(3, 5, 420, 310);
  Settle();
  // Measured before the frame is hidden, with its borders included, to compare with the geometry
  // after the restore.
  const QSize size = frame->frameGeometry().size();
  frame->hide();
  ASSERT_TRUE(frame->Actions().Execute(kCmdRestore));
  Settle();
  const QRect area = frame->screen()->availableGeometry();
  const QRect placed = frame->frameGeometry();
  EXPECT_EQ(placed.size(), size);
  // One pixel of slack, since halving an odd difference between the area and the window has to
  // round.
  EXPECT_LE(std::abs(placed.center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(placed.center().y() - area.center().y()), 1);
  EXPECT_TRUE(frame->isVisible());
}

TEST_F(FrameTest, TheTitleNamesTheWellSchematicOfTheLastRun) {
  EXPECT_EQ(frame->windowTitle(), "Untitled - Fathomel");
  doc.Session().m_strWellSchematicPath = "C:\\Wells\\North 7.wsm";
  // A second frame is built because the first took its title before the path was set. Only the
  // constructor has run when the title is read, and the title shows the file name without its
  // folders.
  CMainFrame second(app, doc, items);
  EXPECT_EQ(second.windowTitle(), "North 7.wsm - Fathomel");
}

}  // namespace
}  // namespace fathomel
