// The graph window under the mouse and keys, with real events sent to the
// shown window: the zoom band and its stack, the time under the pointer, the
// read-out cursor and its crosshair, clicks on scale columns and the time axis,
// and in-place editing of the graph's texts key by key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <chrono>
#include <cmath>

#include "KRReport/comments/CGraphComment.h"
#include "KRReport/data/CKorvaneData.h"
#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphTimeText.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/CMainFrame.h"
#include "KRReport/ui/dialogs/CDlgAddScale.h"
#include "KRReport/ui/dialogs/CDlgTimeScale.h"
#include "KRReport/ui/inplace/CCtrlTextBox.h"
#include "KRReport/ui/inplace/CFormControlBox.h"
#include "platform/messagebox/Prompter.h"
#include "shared/commands/CommandUpdate.h"
#include "shared/records/DataTypeLayout.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;
using namespace std::chrono_literals;

// A raw recording of the regular data type: one sample a second, each field
// rising slowly from its own level.
std::string RampRecording(int samples) {
  const korvane::DataTypeLayout& layout = korvane::DataTypeLayoutOf(0);
  ByteBuilder file;
  file.raw({'K', 'R', 'N', '2'});
  for (int i = 0; i < samples; ++i) {
    ByteBuilder record;
    const std::uint64_t time = 0x01D8B00000000000ULL + static_cast<std::uint64_t>(i) * 10000000ULL;
    record.u32(layout.code).u32(static_cast<std::uint32_t>(time)).u32(static_cast<std::uint32_t>(time >> 32));
    record.bytes.resize(layout.size, 0);
    for (std::size_t f = 0; f < layout.fields.size(); ++f)
      layout.fields[f].StoreIn(record.bytes.data(), 50.0 * (f + 1) + i * 0.5);
    file.raw(record);
  }
  const std::string path = (korvane::test::makeTempDir("viewmouse") / "Ramp.krr").string();
  korvane::test::writeBytes(path, file);
  return path;
}

// The application with the Event dialog of a read-out click recorded.
struct EventRecordingApp : CKRReportApp {
  void RunEventDialog(CKRReportDoc&, int eventIndex, FileTime64 time) override {
    events.emplace_back(eventIndex, time);
  }
  std::vector<std::pair<int, FileTime64>> events;
};

int GreenInColumn(const QImage& image, int x) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) count += (image.pixel(x, y) & 0xFFFFFF) == 0x00FF00u ? 1 : 0;
  return count;
}

QPoint Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

struct ViewMouseTest : ::testing::Test {
  void SetUp() override {
    platform::setPrompter(prompter);
    ASSERT_TRUE(app.InitInstance({QString::fromStdString(RampRecording(600))}));
    view = app.MainFrame()->findChild<CKRReportView*>();
    ASSERT_NE(view, nullptr);
    view->m_dialogRunner = [this](QDialog& dialog) {
      dialogs.emplace_back(dialog.metaObject()->className());
      return int{QDialog::Rejected};
    };
    Repaint();
    ASSERT_GT(Graph().m_rcPlot.right - Graph().m_rcPlot.left, 200);
  }
  void TearDown() override {
    app.ExitInstance();
    platform::setPrompter(nullptr);
  }

  CGraph& Graph() { return *view->GetGraph(); }
  // The window paints now, so the graph's element rectangles are the shown ones.
  void Repaint() {
    QApplication::processEvents();
    view->repaint();
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent event(type, at, view->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
  }
  void Move(QPoint at) { Mouse(QEvent::MouseMove, at, Qt::NoButton); }
  void Click(QPoint at) {
    Mouse(QEvent::MouseButtonPress, at);
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  void Drag(QPoint from, QPoint to) {
    Mouse(QEvent::MouseButtonPress, from);
    Mouse(QEvent::MouseMove, (from + to) / 2);
    Mouse(QEvent::MouseMove, to);
    Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
  }
  void Key(QWidget* target, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
  }
  void Run(int id) { view->Run(id); }
  korvane::CommandUpdate State(int id) {
    korvane::CommandUpdate update(id);
    view->Update(update);
    return update;
  }
  QString StatusText() {
    // The first label of the status bar is its message pane.
    return app.MainFrame()->statusBar()->findChildren<QLabel*>().first()->text();
  }
  CCtrlTextBox* Editor() { return view->findChild<CCtrlTextBox*>(QStringLiteral("1000")); }

  std::shared_ptr<platform::RecordingPrompter> prompter = std::make_shared<platform::RecordingPrompter>();
  EventRecordingApp app;
  CKRReportView* view = nullptr;
  // The class of each dialog the window opened.
  std::vector<std::string> dialogs;
};

struct Ranges {
  FileTime64 start = 0, end = 0;
  double upper = 0, lower = 0;
};

Ranges RangesOf(const CGraph& graph) {
  Ranges r;
  graph.GetTimeRange(r.start, r.end);
  r.upper = graph.m_axis[0].UpperLimit;
  r.lower = graph.m_axis[0].LowerLimit;
  return r;
}

// ---- zoom ---------------------------------------------------------------------

struct BandCase {
  int command;
  int mode;
  bool time;
  bool scales;
};

TEST_F(ViewMouseTest, ABandZoomsItsAxesAndUndoRedoResetWalkTheStack) {
  for (const BandCase c :
       {BandCase{cmd::kZoomX, kZoomTime, true, false}, BandCase{cmd::kViewZoomY, kZoomScales, false, true},
        BandCase{cmd::kViewZoomBoth, kZoomBoth, true, true}}) {
    SCOPED_TRACE(c.mode);
    Run(c.command);
    EXPECT_EQ(State(c.command).checked, std::optional<bool>(true));
    Graph().m_bFollowLive = 1;
    const Ranges before = RangesOf(Graph());
    const RECT plot = Graph().m_rcPlot;
    const int w = plot.right - plot.left, h = plot.bottom - plot.top;
    // Dragged right to left and bottom to top: the band's corners are what count.
    const QPoint from(plot.left + 3 * w / 4, plot.top + 3 * h / 4), to(plot.left + w / 4, plot.top + h / 4);
    Drag(from, to);
    const Ranges after = RangesOf(Graph());
    const auto span = static_cast<double>(before.end - before.start);
    if (c.time) {
      EXPECT_EQ(after.start,
                before.start + static_cast<FileTime64>(static_cast<double>(to.x() - plot.left) / w * span));
      EXPECT_EQ(after.end,
                before.start + static_cast<FileTime64>(static_cast<double>(from.x() - plot.left) / w * span));
    } else {
      EXPECT_EQ(after.start, before.start);
      EXPECT_EQ(after.end, before.end);
    }
    const double range = before.upper - before.lower;
    EXPECT_DOUBLE_EQ(after.upper, c.scales ? before.upper - static_cast<double>(to.y() - plot.top) / h * range
                                           : before.upper);
    EXPECT_DOUBLE_EQ(after.lower, c.scales
                                      ? before.upper - static_cast<double>(from.y() - plot.top) / h * range
                                      : before.lower);
    EXPECT_EQ(Graph().m_bFollowLive, 0);

    EXPECT_TRUE(State(cmd::kUndoZoom).enabled);
    Run(cmd::kViewUndoZoom);
    EXPECT_EQ(RangesOf(Graph()).start, before.start);
    EXPECT_EQ(RangesOf(Graph()).upper, before.upper);
    EXPECT_TRUE(State(cmd::kViewRedoZoom).enabled);
    Run(cmd::kRedoZoom);
    EXPECT_EQ(RangesOf(Graph()).end, after.end);
    EXPECT_EQ(RangesOf(Graph()).lower, after.lower);
    Run(cmd::kResetZoom);
    EXPECT_EQ(RangesOf(Graph()).end, before.end);
    EXPECT_EQ(RangesOf(Graph()).lower, before.lower);
    EXPECT_FALSE(State(cmd::kViewUndoZoom).enabled);
    // Choosing the mode again turns zooming off.
    Run(c.command);
    EXPECT_EQ(State(c.command).checked, std::optional<bool>(false));
    Repaint();
  }
}

TEST_F(ViewMouseTest, ASmallBandOrEscapeDoesNotZoomAndWithoutAModeNothingZooms) {
  Graph().m_bFollowLive = 1;
  const Ranges before = RangesOf(Graph());
  const QPoint at = Centre(Graph().m_rcPlot);
  Drag(at, at + QPoint(40, 40));  // no zoom mode chosen
  Run(cmd::kZoomBoth);
  EXPECT_EQ(StatusText(), QStringLiteral("Zoom Both Axis"));
  Drag(at, at + QPoint(6, -6));
  // Escape ends a band without zooming.
  Mouse(QEvent::MouseButtonPress, at);
  Mouse(QEvent::MouseMove, at + QPoint(80, 60));
  Key(view, Qt::Key_Escape);
  Mouse(QEvent::MouseButtonRelease, at + QPoint(80, 60), Qt::NoButton);
  const Ranges after = RangesOf(Graph());
  EXPECT_EQ(after.start, before.start);
  EXPECT_EQ(after.end, before.end);
  EXPECT_EQ(after.upper, before.upper);
  EXPECT_EQ(Graph().m_bFollowLive, 0);  // the Escaped band grew past 6 pixels
  EXPECT_FALSE(State(cmd::kUndoZoom).enabled);
}

// The menus reach the zoom and cursor commands through the frame's chain, and
// the view's own commands still answer beside them.
TEST_F(ViewMouseTest, TheFrameRoutesZoomAndCursorCommandsToTheWindow) {
  korvane::CommandRouter& router = app.MainFrame()->Router();
  EXPECT_EQ(router.Route(cmd::kViewZoomX), static_cast<korvane::CommandTarget*>(view));
  ASSERT_TRUE(router.Execute(cmd::kViewZoomX));
  EXPECT_EQ(router.Update(cmd::kZoomX).checked, std::optional<bool>(true));
  EXPECT_FALSE(router.Update(cmd::kViewUndoZoom).enabled);
  const RECT plot = Graph().m_rcPlot;
  Drag({plot.left + 40, plot.top + 40}, {plot.right - 40, plot.top + 40});
  EXPECT_TRUE(router.Update(cmd::kViewUndoZoom).enabled);
  EXPECT_FALSE(router.Update(cmd::kViewZoomIn).enabled);

  ASSERT_TRUE(router.Execute(cmd::kShowCursorData));
  EXPECT_EQ(router.Update(cmd::kShowCursorData).checked, std::optional<bool>(true));
  EXPECT_EQ(Graph().m_bShowReadout, 1);
  // Hide Remarks is the view's; it does nothing while the read-out shows.
  ASSERT_TRUE(router.Execute(cmd::kHideRemarks));
  EXPECT_FALSE(view->RemarksHidden());
  ASSERT_TRUE(router.Execute(cmd::kShowCursorData));
  ASSERT_TRUE(router.Execute(cmd::kHideRemarks));
  EXPECT_TRUE(view->RemarksHidden());
  // Show Cursor Data shows the remarks again.
  ASSERT_TRUE(router.Execute(cmd::kShowCursorData));
  EXPECT_FALSE(view->RemarksHidden());
}

// ---- status text, read-out and crosshair ---------------------------------------

TEST_F(ViewMouseTest, TheStatusBarShowsTheTimeUnderThePointer) {
  const RECT plot = Graph().m_rcPlot;
  FileTime64 start = 0, end = 0;
  Graph().GetTimeRange(start, end);
  Move({plot.left, Centre(plot).y()});
  EXPECT_EQ(StatusText().toStdString(), " " + FormatLocalTime(start, "%b,%d  %H:%M:%S") + " (" +
                                            FormatElapsed(0, Graph().m_nTimeUnit) + ")");
  // Left of the plot: before the start, a negative elapsed time.
  Move({plot.left - 30, Centre(plot).y()});
  EXPECT_TRUE(StatusText().contains(QStringLiteral("(-"))) << StatusText().toStdString();
}

TEST_F(ViewMouseTest, TheReadOutCursorFollowsThePointerAndADragInTheBoxScrollsIt) {
  Run(cmd::kShowCursorData);
  EXPECT_EQ(State(cmd::kShowCursorData).checked, std::optional<bool>(true));
  ASSERT_EQ(Graph().m_bShowReadout, 1);
  Repaint();
  const RECT plot = Graph().m_rcPlot;
  CKorvaneData& set = view->GetDocument().ReportData().GetActiveSet();
  const int count = set.GetSampleCount();
  FileTime64 start = 0, end = 0;
  Graph().GetTimeRange(start, end);
  const int w = plot.right - plot.left;
  for (const int x : {plot.left + w / 3, plot.left + w / 2, plot.right - 1}) {
    Move({x, Centre(plot).y()});
    const auto t = start + static_cast<FileTime64>(static_cast<double>(x - plot.left) / w * (end - start));
    // The last sample at or before the pointer's time, held to the data.
    int expected = 0;
    while (expected + 1 < count && set.GetSampleTime(expected + 1) <= t) ++expected;
    EXPECT_EQ(Graph().m_nCursorSample, expected) << x;
  }
  // The crosshair is drawn in green over the graph.
  const QPoint at(plot.left + w / 3, Centre(plot).y());
  Move(at);
  EXPECT_GT(GreenInColumn(view->grab().toImage(), at.x()), 20);

  // A click in the plot stops tracking; the cursor then stays put.
  Click(at);
  const int held = Graph().m_nCursorSample;
  Move({plot.left + w / 2, Centre(plot).y()});
  EXPECT_EQ(Graph().m_nCursorSample, held);
  // Dragging down in the read-out box steps back one sample per 10 pixels.
  Repaint();
  const QPoint box = Centre(Graph().m_rcReadout);
  Mouse(QEvent::MouseButtonPress, box);
  Mouse(QEvent::MouseMove, box + QPoint(0, 11));
  Mouse(QEvent::MouseMove, box + QPoint(0, 22));
  EXPECT_EQ(Graph().m_nCursorSample, held - 2);
  Mouse(QEvent::MouseMove, box + QPoint(0, 5));
  EXPECT_EQ(Graph().m_nCursorSample, held - 1);
  Mouse(QEvent::MouseButtonRelease, box + QPoint(0, 5), Qt::NoButton);
  EXPECT_TRUE(app.events.empty());  // a drag is no click

  // Turning the mode off removes the crosshair and the read-out box.
  Run(cmd::kShowCursorData);
  EXPECT_EQ(Graph().m_bShowReadout, 0);
  EXPECT_EQ(GreenInColumn(view->grab().toImage(), at.x()), 0);
}

TEST_F(ViewMouseTest, ADragPastTheDataKeepsTheCursorOnIt) {
  Run(cmd::kShowCursorData);
  Repaint();
  Click(Centre(Graph().m_rcPlot));  // tracking off
  Graph().m_nCursorSample = 1;
  Repaint();
  const QPoint box = Centre(Graph().m_rcReadout);
  Mouse(QEvent::MouseButtonPress, box);
  for (int step = 1; step <= 4; ++step) Mouse(QEvent::MouseMove, box + QPoint(0, 11 * step));
  Mouse(QEvent::MouseButtonRelease, box, Qt::NoButton);
  EXPECT_EQ(Graph().m_nCursorSample, 0);
}

TEST_F(ViewMouseTest, AClickOnAReadOutRowOpensTheEventDialogAtThatSample) {
  Run(cmd::kShowCursorData);
  Repaint();
  Click(Centre(Graph().m_rcPlot));  // tracking off
  Graph().m_nCursorSample = 100;
  CKorvaneData& set = view->GetDocument().ReportData().GetActiveSet();
  // An event between samples 101 and 103 belongs to the row of sample 102.
  view->GetDocument().m_events.InsertSorted(static_cast<std::int64_t>(set.GetSampleTime(102) - 1000), 0, u"",
                                            u"e");
  Repaint();
  const RECT box = Graph().m_rcReadout;
  // Rows start at the box's top, one line each: the cursor sample is the fifth.
  const int line = (box.bottom - box.top) / 9;
  for (const int row : {6, 0}) {
    Click({Centre(box).x(), box.top + row * line + line / 2});
  }
  ASSERT_EQ(app.events.size(), 2u);
  EXPECT_EQ(app.events[0], std::make_pair(0, set.GetSampleTime(102)));
  EXPECT_EQ(app.events[1], std::make_pair(-1, set.GetSampleTime(96)));
}

// ---- dialogs --------------------------------------------------------------------

TEST_F(ViewMouseTest, ClicksOnAScaleColumnAndTheTimeAxisOpenTheirDialogs) {
  Click(Centre(Graph().m_aryAreaRects[0]));
  Click(Centre(Graph().m_aryAreaRects[6]));
  EXPECT_EQ(dialogs, (std::vector<std::string>{CDlgAddScale::staticMetaObject.className(),
                                               CDlgTimeScale::staticMetaObject.className()}));
  // With an editor open, a click on the time axis only closes it.
  Click(Centre(Graph().m_aryTextRects[0]));
  ASSERT_NE(Editor(), nullptr);
  Click(Centre(Graph().m_aryAreaRects[6]));
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(dialogs.size(), 2u);
  Click(Centre(Graph().m_aryAreaRects[6]));
  EXPECT_EQ(dialogs.size(), 3u);
}

// ---- in-place editing -------------------------------------------------------------

struct PaintCounter : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

TEST_F(ViewMouseTest, TypingIntoTheTitleChangesTheGraphTitleKeyByKey) {
  Graph().m_strTitle = u"Well 7";
  Repaint();
  Click(Centre(Graph().m_aryTextRects[0]));
  CCtrlTextBox* box = Editor();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->toPlainText(), QStringLiteral("Well 7"));
  EXPECT_EQ(box->geometry().top(), Graph().m_aryTextRects[0].top);
  box->moveCursor(QTextCursor::End);
  PaintCounter counter;
  view->installEventFilter(&counter);
  std::u16string expected = u"Well 7";
  for (const QChar ch : QStringLiteral("ab")) {
    const int paints = counter.paints;
    Key(box, ch.toUpper().unicode(), QString(ch));
    expected += ch.unicode();
    EXPECT_EQ(Graph().m_strTitle, expected);
    EXPECT_TRUE(korvane::test::within(5s, [&] {
      QApplication::processEvents();
      return counter.paints > paints;
    }));
  }
  EXPECT_TRUE(view->GetDocument().IsModified());
  // Delete removes a character, and the graph has it at once.
  box->moveCursor(QTextCursor::Start);
  Key(box, Qt::Key_Delete);
  EXPECT_EQ(Graph().m_strTitle, u"ell 7ab");
  // Escape keeps text and box.
  Key(box, Qt::Key_Escape);
  EXPECT_EQ(Editor(), box);
  EXPECT_EQ(Graph().m_strTitle, u"ell 7ab");
  // Enter breaks the line as Windows stores it; the box moves to the taller title.
  const int height = box->height();
  box->moveCursor(QTextCursor::End);
  Key(box, Qt::Key_Return, QStringLiteral("\r"));
  Key(box, Qt::Key_C, QStringLiteral("c"));
  EXPECT_EQ(Graph().m_strTitle, u"ell 7ab\r\nc");
  Repaint();
  EXPECT_GT(box->height(), height);
  view->removeEventFilter(&counter);
}

TEST_F(ViewMouseTest, AJobEntryIsEditedOnOneLineAndTheEditorClosesOnAClickElsewhere) {
  Graph().m_aryDetails.resize(7);
  Graph().m_aryDetails[CGraph::kLease] = u"L-1";
  Repaint();
  const RECT lease = Graph().m_aryTextRects[2 + CGraph::kLease];
  Click(Centre(lease));
  CCtrlTextBox* box = Editor();
  ASSERT_NE(box, nullptr);
  box->moveCursor(QTextCursor::End);
  Key(box, Qt::Key_2, QStringLiteral("2"));
  Key(box, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(Graph().m_aryDetails[CGraph::kLease], u"L-12");
  EXPECT_EQ(Editor(), box);
  Click(Centre(Graph().m_rcPlot));
  EXPECT_EQ(Editor(), nullptr);
  // The remark is multi-line and its own item.
  Click(Centre(Graph().m_aryTextRects[1]));
  ASSERT_NE(Editor(), nullptr);
  Editor()->moveCursor(QTextCursor::End);
  Key(Editor(), Qt::Key_Exclam, QStringLiteral("!"));
  EXPECT_EQ(Graph().m_strRemark.back(), u'!');
  // Cursor-data mode closes the editor.
  Run(cmd::kShowCursorData);
  EXPECT_EQ(Editor(), nullptr);
}

// The host's combo-box form (nothing in the program opens it yet) reports its
// keys as the text box does, and keeps to the font's minimum height.
TEST(FormControlBoxTest, TheComboFormIsFilledAndReportsItsKeys) {
  QWidget owner;
  owner.resize(400, 300);
  std::vector<std::pair<quintptr, qintptr>> notices;
  CFormControlBox host;
  host.SetOwner(&owner, [&](quintptr w, qintptr l) { notices.emplace_back(w, l); }, {});
  platform::LogFontW font;
  font.lfHeight = -96;  // 9.6 points
  font.setFaceName(u"Arial");
  ASSERT_TRUE(host.ShowComboBox(96, u"Joe", RECT{10, 10, 200, 12}, font, {u"Ann", u"Joe"}));
  EXPECT_EQ(host.m_nKind, CFormControlBox::kComboBox);
  EXPECT_GT(host.m_nMinHeight, 7);
  EXPECT_EQ(host.m_rect.bottom, 10 + host.m_nMinHeight);
  auto* combo = owner.findChild<CCtrlComboBox*>(QStringLiteral("1100"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 2);
  combo->lineEdit()->setCursorPosition(3);
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
  QApplication::sendEvent(combo->lineEdit(), &typed);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
  QApplication::sendEvent(combo->lineEdit(), &tab);
  EXPECT_EQ(host.GetText(), u"Joes");
  EXPECT_EQ(notices, (std::vector<std::pair<quintptr, qintptr>>{{0, 0}, {1, 9}}));
  host.Reposition(RECT{20, 40, 220, 41});
  EXPECT_EQ(combo->geometry(), QRect(20, 40, 200, host.m_nMinHeight));
  host.Close();
  EXPECT_EQ(owner.findChild<CCtrlComboBox*>(), nullptr);
  EXPECT_EQ(host.GetText(), u"");
}

}  // namespace
}  // namespace krreport
