// The graph window's own commands as the operator reaches them through the
// frame's menus and the context menu: the graph font through the font
// dialog, Auto Refresh, the empty scales, Hide Remarks, Show Live Values with
// its strip, the job date of a new recording, and menu 162.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFontDialog>
#include <QMenu>
#include <QMenuBar>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "KRReport/data/CReportData.h"
#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/tests/view/ViewFixtures.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/GraphFontChoice.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/CommandActions.h"
#include "testsupport/Within.h"

namespace krreport {
namespace {

using test::ScreenImage;
using test::WavyRecording;

struct ViewCommandsTest : ::testing::Test {
  void SetUp() override { platform::setPrompter(prompter); }
  void TearDown() override {
    // The app exits while the prompter is still installed, so a message raised during exit is
    // recorded too.
    app.ExitInstance();
    platform::setPrompter(nullptr);
  }
  // A gtest ASSERT needs a function returning void, so a failed open is only noted here. The view
  // returned is whichever is active then, and callers must check it for null.
  CKRReportView* Open(const std::string& path) {
    EXPECT_NE(app.OpenDocumentFile(platform::storedPath(path)), nullptr);
    return ActiveView();
  }
  // Null when there is no active view or when it is of another class.
  CKRReportView* ActiveView() { return dynamic_cast<CKRReportView*>(app.MainFrame()->GetActiveView()); }
  korvane::CommandActions& Actions() { return app.MainFrame()->Actions(); }
  // A new graph recording a sample every tick; null when none started.
  CKRReportView* RecordNewGraph() {
    if (!app.InitInstance({})) return nullptr;
    app.m_settings.m_dSampleInterval = 0.05;
    if (!Actions().Execute(cmd::kRecordNewGraph)) return nullptr;
    return ActiveView();
  }
  // Shows a recording view and runs its ticks until `samples` more samples came in.
  static bool ShownWhileSamplesArrive(CKRReportView* view, int samples) {
    view->resize(900, 600);
    view->show();
    // Counting starts from the samples already present, so the wait is for new ones.
    const int before = view->GetDocument().ReportData().GetSampleCount();
    return korvane::test::within(std::chrono::seconds(30), [&] {
      // The live ticks need a running event loop, and the test has none of its own; each poll
      // handles events for up to 20 ms.
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      // One round of events may bring in several samples, so the count can step over the exact
      // target.
      return view->GetDocument().ReportData().GetSampleCount() >= before + samples;
    });
  }
  // The enabled, checked and visible states are as of this call, so tests ask again after each
  // command instead of reading an action they already hold.
  QAction* Updated(int id) {
    Actions().UpdateAll();
    return Actions().Action(id);
  }

  // Declared before the app, so it is destroyed after it.
  std::shared_ptr<platform::RecordingPrompter> prompter = std::make_shared<platform::RecordingPrompter>();
  CKRReportApp app;
};

TEST(GraphFontChoiceTest, PointsSurviveTheTripThroughTheLogicalHeight) {
  platform::LogFontW font;
  font.setFaceName(u"Arial");
  font.lfHeight = 10;
  // 10 points at 96 dpi are 10 * 96 / 72 = 13.33 pixels, rounded to 13; the minus sign marks a
  // character height rather than a cell height. At 120 dpi, 16.67 rounds up to 17.
  EXPECT_EQ(LogicalFontFromPoints(font, 96).lfHeight, -13);
  EXPECT_EQ(LogicalFontFromPoints(font, 120).lfHeight, -17);
  // At 72 dpi or more a point covers at least one pixel, so rounding to whole pixels can be
  // undone. At 96 dpi, 1 point becomes 1 pixel, which is 0.75 point, and the nearest whole point
  // is 1 again.
  for (int dpi : {72, 96, 120, 144, 600}) {
    for (int points = 1; points <= 72; ++points) {
      font.lfHeight = points;
      EXPECT_EQ(PointsFromLogicalFont(LogicalFontFromPoints(font, dpi), dpi), font) << dpi << " " << points;
    }
  }
}

TEST_F(ViewCommandsTest, TheFontDialogKeepsAnUneditedFontAndStoresAChosenOneInPoints) {
  ASSERT_TRUE(app.InitInstance({}));
  CKRReportView* view = Open(WavyRecording(30));
  ASSERT_NE(view, nullptr);
  CGraph& graph = *view->GetGraph();
  graph.m_font.lfWeight = 0;  // "don't care" stays as stored when nothing is edited
  graph.m_font.lfCharSet = 1;
  const platform::LogFontW before = graph.m_font;
  int shownPoints = 0;
  // Takes the place of running the dialog: it sees the font offered and accepts it untouched. The
  // cast relies on the command opening a QFontDialog.
  app.MainFrame()->SetDialogRunner([&](QDialog& dialog) {
    shownPoints = static_cast<QFontDialog&>(dialog).currentFont().pointSize();
    dialog.accept();
    return static_cast<int>(QDialog::Accepted);
  });
  // Cleared before both font commands, so the IsModified check further down covers the two of
  // them.
  view->GetDocument().SetModifiedFlag(false);
  ASSERT_TRUE(Actions().Execute(cmd::kGraphFont));
  // m_font holds its height in points, positive, not as a logical height; the dialog shows the
  // same number.
  EXPECT_EQ(shownPoints, before.lfHeight);
  // The whole record is compared, so accepting without an edit must not replace the weight of 0 or
  // the character set of 1 with values from the dialog's font.
  EXPECT_EQ(graph.m_font, before);

  app.MainFrame()->SetDialogRunner([](QDialog& dialog) {
    auto& fonts = static_cast<QFontDialog&>(dialog);
    // Starts from the font the dialog offers, so size and underline are the only edits and the
    // other fields can be checked for staying as they were.
    QFont chosen = fonts.currentFont();
    chosen.setPointSize(14);
    chosen.setUnderline(true);
    fonts.setCurrentFont(chosen);
    dialog.accept();
    return static_cast<int>(QDialog::Accepted);
  });
  ASSERT_TRUE(Actions().Execute(cmd::kGraphFont));
  EXPECT_EQ(graph.m_font.lfHeight, 14);
  EXPECT_EQ(graph.m_font.lfUnderline, 1);
  // What was not edited stays as stored (the face even where the computer lacks it).
  EXPECT_EQ(graph.m_font.lfWeight, 0);
  EXPECT_EQ(graph.m_font.lfCharSet, 1);
  EXPECT_EQ(graph.m_font.faceName(), before.faceName());
  // Neither font command marks the document as modified.
  EXPECT_FALSE(view->GetDocument().IsModified());

  // Into the graph file and back.
  const std::string file = platform::storedPath(korvane::test::makeTempDir("font") / "Font.krg");
  ASSERT_TRUE(view->GetDocument().WriteGraphFile(file));
  CKRReportView* reopened = Open(platform::nativePath(file).string());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetGraph()->m_font, graph.m_font);

  // Cancel changes nothing.
  app.MainFrame()->SetDialogRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  const platform::LogFontW chosen = reopened->GetGraph()->m_font;
  // Execute reports that the command ran, not that the dialog was accepted, so it is true after a
  // cancel as well.
  ASSERT_TRUE(Actions().Execute(cmd::kGraphFont));
  EXPECT_EQ(reopened->GetGraph()->m_font, chosen);
}

TEST_F(ViewCommandsTest, EmptyScalesShowOnTheFirstCommandAndHideAgainOnTheSecond) {
  ASSERT_TRUE(app.InitInstance({}));
  CKRReportView* view = Open(WavyRecording(30));
  ASSERT_NE(view, nullptr);
  CGraph& graph = *view->GetGraph();
  graph.m_axis[1].AxisType = 0;
  graph.m_axis[3].AxisType = 0;
  // Slot 2 is hidden although it has a quantity, which tells a plain restore of the flags apart
  // from hiding by content.
  graph.m_bScaleHidden = {0, 1, 1, 1};
  ASSERT_TRUE(Actions().Execute(cmd::kToggleEmptyScales));
  // While a scale is hidden, the command shows all four.
  EXPECT_EQ(graph.m_bScaleHidden, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  ASSERT_TRUE(Actions().Execute(cmd::kToggleEmptyScales));
  // With none hidden, it hides just the slots whose AxisType is 0, here 1 and 3. Slot 2 stays
  // visible, so the second command does not bring back the flags from before the first.
  EXPECT_EQ(graph.m_bScaleHidden, (std::array<std::int32_t, 4>{0, 1, 0, 1}));
  // Data > "&Add..." runs the same command.
  QAction* add = app.MainFrame()->findChild<QAction*>(QString::number(cmd::kImport) + "-alias");
  // The entry is looked up by object name, the import command's id followed by "-alias", so
  // changing that name breaks the lookup.
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text(), "&Add...");
  add->trigger();
  EXPECT_EQ(graph.m_bScaleHidden, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
}

TEST_F(ViewCommandsTest, AutoRefreshRereadsTheRawFileAndIsDisabledWithoutOne) {
  ASSERT_TRUE(app.InitInstance({}));
  const std::string raw = WavyRecording(30);
  CKRReportView* view = Open(raw);
  ASSERT_NE(view, nullptr);
  CKRReportDoc& doc = view->GetDocument();
  EXPECT_TRUE(Updated(cmd::kAutoRefresh)->isEnabled());
  EXPECT_FALSE(Updated(cmd::kAutoRefresh)->isChecked());
  // Writes 45 samples over the same file while the document is open with the earlier 30.
  WavyRecording(45, raw);
  // With no recording running, the command rereads the file at once instead of switching a state;
  // while recording, the same id toggles m_bFollowLive.
  ASSERT_TRUE(Actions().Execute(cmd::kAutoRefresh));
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 45);

  // A graph file without a raw-data path.
  doc.m_strRawDataPath.clear();
  const std::string file = platform::storedPath(korvane::test::makeTempDir("refresh") / "NoRaw.krg");
  ASSERT_TRUE(doc.WriteGraphFile(file));
  ASSERT_NE(Open(platform::nativePath(file).string()), nullptr);
  EXPECT_FALSE(Updated(cmd::kAutoRefresh)->isEnabled());
  EXPECT_TRUE(prompter->texts().empty());
}

TEST_F(ViewCommandsTest, ARecordingTogglesFollowingAndTakesItsJobDate) {
  CKRReportView* view = RecordNewGraph();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->GetDocument().IsRecording());
  CGraph& graph = *view->GetGraph();
  // Record New Graph entered the date of the data's start.
  ASSERT_GE(graph.m_aryDetails.size(), 3u);
  EXPECT_FALSE(graph.m_aryDetails[CGraph::kDate].empty());
  EXPECT_TRUE(Updated(cmd::kShowLiveValuesView)->isChecked());

  EXPECT_TRUE(Updated(cmd::kAutoRefresh)->isEnabled());
  // While recording, the check mark follows m_bFollowLive, which starts switched on.
  EXPECT_TRUE(Updated(cmd::kAutoRefresh)->isChecked());
  ASSERT_TRUE(Actions().Execute(cmd::kAutoRefresh));
  EXPECT_EQ(graph.m_bFollowLive, 0);
  EXPECT_FALSE(Updated(cmd::kAutoRefresh)->isChecked());
  ASSERT_TRUE(Actions().Execute(cmd::kAutoRefresh));
  EXPECT_EQ(graph.m_bFollowLive, 1);

  // The live ticks go on drawing while samples come in.
  EXPECT_TRUE(ShownWhileSamplesArrive(view, 12));
  ASSERT_TRUE(Actions().Execute(cmd::kStop));
}

TEST_F(ViewCommandsTest, ANewLiveGraphKeepsTheRangeOfItsUnusedScales) {
  CKRReportView* view = RecordNewGraph();
  ASSERT_NE(view, nullptr);
  // Samples and refreshes go on for a while.
  EXPECT_TRUE(ShownWhileSamplesArrive(view, 8));
  const CGraph& graph = *view->GetGraph();
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    // AxisType 0 means that no quantity is assigned. Such a scale keeps 0 to 500 through the live
    // refreshes, and it is not hidden on a new graph.
    EXPECT_EQ(graph.m_axis[slot].AxisType, 0u);
    EXPECT_EQ(graph.m_bScaleHidden[slot], 0);
    EXPECT_DOUBLE_EQ(graph.m_axis[slot].LowerLimit, 0.0);
    EXPECT_DOUBLE_EQ(graph.m_axis[slot].UpperLimit, 500.0);
  }
  // Ten divisions over 0 to 500 make steps of 50.
  EXPECT_EQ(graph.m_nYDivisions, 10);
  ASSERT_TRUE(Actions().Execute(cmd::kStop));
}

TEST_F(ViewCommandsTest, HideRemarksDrawsTheChartAloneAndShowsItsCheckMark) {
  ASSERT_TRUE(app.InitInstance({}));
  CKRReportView* view = Open(WavyRecording(60));
  ASSERT_NE(view, nullptr);
  CGraph& graph = *view->GetGraph();
  graph.m_strRemark = u"Remarks of the run";
  QImage whole = ScreenImage(900, 700);
  view->OnDraw(whole);
  ASSERT_TRUE(Actions().Execute(cmd::kHideRemarks));
  EXPECT_TRUE(view->RemarksHidden());
  EXPECT_TRUE(Updated(cmd::kHideRemarks)->isChecked());
  QImage chart = ScreenImage(900, 700);
  view->OnDraw(chart);
  // The images are compared by content, so this proves a visible change, not just a changed flag.
  EXPECT_NE(chart, whole);
  ASSERT_TRUE(Actions().Execute(cmd::kHideRemarks));
  EXPECT_FALSE(Updated(cmd::kHideRemarks)->isChecked());
  QImage again = ScreenImage(900, 700);
  view->OnDraw(again);
  // Pixel for pixel the first picture again: drawing without remarks leaves nothing behind in the
  // graph that alters a later drawing.
  EXPECT_EQ(again, whole);
}

TEST_F(ViewCommandsTest, ShowLiveValuesDrawsOneBoxPerTraceAboveTheGraph) {
  ASSERT_TRUE(app.InitInstance({}));
  // Without a graph the program's own entry shows; with one, the graph menu's.
  EXPECT_TRUE(Updated(cmd::kShowLiveValues)->isVisible());
  EXPECT_FALSE(Updated(cmd::kShowLiveValuesView)->isVisible());
  CKRReportView* view = Open(WavyRecording(60));
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Updated(cmd::kShowLiveValues)->isVisible());
  EXPECT_TRUE(Updated(cmd::kShowLiveValuesView)->isVisible());

  CGraph& graph = *view->GetGraph();
  // Empties slots 2 and 3, which leaves two traces and therefore two boxes in the strip.
  for (int slot = 2; slot < CGraph::kSlotCount; ++slot) graph.m_axis[slot].AxisType = 0;
  ASSERT_NE(graph.m_axis[0].AxisType, 0u);
  ASSERT_NE(graph.m_axis[1].AxisType, 0u);
  QImage plain = ScreenImage(900, 700);
  view->OnDraw(plain);
  // A copy, because the next OnDraw changes m_rcFrame; a reference would compare the new frame
  // with itself.
  const RECT framePlain = graph.m_rcFrame;

  ASSERT_TRUE(Actions().Execute(cmd::kShowLiveValuesView));
  EXPECT_EQ(app.m_settings.m_bShowLiveValues, 1);
  EXPECT_TRUE(Updated(cmd::kShowLiveValuesView)->isChecked());
  QImage strip = ScreenImage(900, 700);
  view->OnDraw(strip);
  const QRgb grey = qRgb(232, 232, 232);
  const QRgb white = qRgb(255, 255, 255);
  // Two boxes, at x = 5 and x = 215, each grey around a white field.
  for (int left : {5, 215}) {
    SCOPED_TRACE(left);
    EXPECT_EQ(strip.pixel(left, 5), grey);
    EXPECT_EQ(strip.pixel(left + 194, 89), grey);
    EXPECT_EQ(strip.pixel(left + 12, 79), white);
  }
  // The boxes are 210 pixels apart, so a third would start at x = 425; white there shows that
  // there is none.
  EXPECT_EQ(strip.pixel(425, 5), white);
  // The strip pushes the chart down by 80 pixels: the graph starts at 90 instead of 10.
  EXPECT_EQ(graph.m_rcFrame.top, framePlain.top + 80);
  // The value of the last sample, in the trace's colour, inside the first field.
  const COLORREF color = graph.m_axis[0].Color;
  // A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the channels are taken
  // out one by one.
  const QRgb traceRgb = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  int colored = 0;
  // Counts exact colour matches only; blended pixels at the edges of the digits do not count, so
  // the threshold is far below the area of the text.
  for (int y = 35; y < 80; ++y)
    for (int x = 15; x < 190; ++x) colored += strip.pixel(x, y) == traceRgb ? 1 : 0;
  EXPECT_GT(colored, 20);

  ASSERT_TRUE(Actions().Execute(cmd::kShowLiveValuesView));
  // The flag is in the application's settings, not in the graph, so it applies beyond this one
  // view.
  EXPECT_EQ(app.m_settings.m_bShowLiveValues, 0);
}

TEST_F(ViewCommandsTest, MenusCarryTheFixedEntries) {
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_NE(Open(WavyRecording(10)), nullptr);
  EXPECT_TRUE(Updated(cmd::kIncludeLeaseNumber)->isChecked());
  EXPECT_TRUE(Updated(cmd::kIncludeLeaseNumber)->isEnabled());
  for (int id : {cmd::kFormatData, cmd::kFormatTime, cmd::kViewZoomIn, cmd::kViewZoomOut})
    EXPECT_FALSE(Updated(id)->isEnabled()) << id;
  EXPECT_EQ(Actions().Action(cmd::kViewRedoZoom)->text(), "Redo Zooom");
  QStringList menus;
  // Qt's texts keep the & that marks the shortcut letter, so the expected names carry it too.
  for (QAction* menu : app.MainFrame()->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Data", "F&ormat", "&View", "&Defaults", "&Help"}));
}

TEST_F(ViewCommandsTest, TheJobDateIsTakenFromTheDataOnce) {
  const char* oldTz = std::getenv("TZ");
  // Copied now, because setenv may invalidate the pointer from getenv; afterwards oldTz serves
  // only to tell an unset variable from an empty one.
  const std::string savedTz = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the changed TZ, on which the expected local time depends.
  tzset();
  ASSERT_TRUE(app.InitInstance({}));
  CKRReportView* view = Open(WavyRecording(10));
  ASSERT_NE(view, nullptr);
  CGraph& graph = *view->GetGraph();
  CReportData& data = view->GetDocument().ReportData();
  // 2024-01-02 15:04:05 UTC.
  data.m_ftFirst = (1704207845LL + 11644473600LL) * 10000000LL;
  graph.m_aryDetails = {u"Company"};

  view->SetJobDate(0);  // a graph file's date stays as entered
  EXPECT_EQ(graph.m_aryDetails.size(), 1u);
  // Opening the file left the date marked as entered, which is why the call above did nothing;
  // clearing the mark lets the next call write it.
  view->ClearJobDateEntered();
  view->SetJobDate(0);
  // The list grows from one entry to three so that the date can go in at index 2; the company
  // entry stays in place.
  ASSERT_EQ(graph.m_aryDetails.size(), 3u);
  EXPECT_EQ(graph.m_aryDetails[0], u"Company");
  EXPECT_EQ(graph.m_aryDetails[2], u"January 02, 2024    03:04:05 PM");
  // Moves the data's start by one hour in 100-nanosecond ticks. The date already written must not
  // follow, since the successful call marked it as entered again.
  data.m_ftFirst += 3600LL * 10000000LL;
  view->SetJobDate(0);
  EXPECT_EQ(graph.m_aryDetails[2], u"January 02, 2024    03:04:05 PM");

  if (oldTz != nullptr)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// A view whose zoom and cursor state the test sets, as their update handlers report it.
class StatedView : public CKRReportView {
 public:
  using CKRReportView::CKRReportView;
  void Update(korvane::CommandUpdate& update) const override {
    // The base class goes first, so the states set below win for these three ids and the other
    // commands keep the base's answer.
    CKRReportView::Update(update);
    if (update.id == cmd::kUndoZoom) update.Enable(false);
    if (update.id == cmd::kZoomX || update.id == cmd::kShowCursorData) update.SetCheck(true);
  }
  // Notes the id instead of running the command, so choosing Set Event does nothing more here.
  void Run(int id) override { ran.push_back(id); }
  std::vector<int> ran;
};

TEST_F(ViewCommandsTest, TheContextMenuListsMenu162WithItsStatesAndRunsTheChoice) {
  ASSERT_TRUE(app.InitInstance({}));
  CKRReportDoc doc(app);
  StatedView view(doc, [] { return 1.0; });
  view.resize(800, 600);
  view.GetGraph()->m_strTitle = u"Well 7";
  std::vector<QString> texts;
  std::vector<bool> enabled;
  std::vector<bool> checked;
  QPoint trackedAt;
  int tracked = 0;
  // Stands in for showing the menu: it receives the finished menu and the global position, and the
  // action it returns counts as the user's choice.
  view.SetPopupTracker([&](QMenu& menu, const QPoint& global) {
    ++tracked;
    trackedAt = global;
    for (QAction* action : menu.actions()) {
      // Texts and states are copied rather than the actions kept, since the menu need not outlive
      // this call.
      texts.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
      enabled.push_back(action->isEnabled());
      checked.push_back(action->isChecked());
    }
    // Menu actions carry their command id as object name, which is how the choice is found.
    return menu.findChild<QAction*>(QString::number(cmd::kSetEvent));
  });

  // The title band (below the graph's top, 10 pixels down) opens no menu.
  view.OnContextMenu({300, 14});
  EXPECT_EQ(tracked, 0);

  QContextMenuEvent click(QContextMenuEvent::Mouse, {300, 400}, view.mapToGlobal(QPoint(300, 400)));
  // sendEvent delivers the event before it returns, so the tracker's results can be read straight
  // away.
  QCoreApplication::sendEvent(&view, &click);
  ASSERT_EQ(tracked, 1);
  EXPECT_EQ(trackedAt, view.mapToGlobal(QPoint(300, 400)));
  // In a Qt menu text a doubled && shows one ampersand, while a single & marks the shortcut
  // letter.
  EXPECT_EQ(texts, (std::vector<QString>{"Show Cursor Data", "-", "Undo Zoom", "Redo Zoom", "Reset Zoom", "-",
                                         "Set Event...", "-", "&Axis Properties...", "&Title && Comments...",
                                         "-", "Zoom Both Axis", "Zoom X-Axis", "Zoom Y-Axis"}));
  // Separators count as enabled; a new view has nothing to redo.
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, false, true, true, true, true, true, true, true,
                                        true, true, true}));
  // The two checked entries, at index 0 and 12, are Show Cursor Data and Zoom X-Axis, the ones
  // StatedView sets.
  EXPECT_EQ(checked, (std::vector<bool>{true, false, false, false, false, false, false, false, false, false,
                                        false, false, true, false}));
  EXPECT_EQ(view.ran, std::vector<int>{cmd::kSetEvent});

  // Below the live-values strip the graph, and its title band, start 90 pixels down.
  app.m_settings.m_bShowLiveValues = 1;
  // With the graph starting at 90, y = 94 lies 4 pixels into the title band, as y = 14 did when it
  // started at 10, so again no menu opens.
  view.OnContextMenu({300, 94});
  EXPECT_EQ(tracked, 1);
  // This point is in the strip above the graph, outside the title band, and there the menu does
  // open.
  view.OnContextMenu({300, 20});
  EXPECT_EQ(tracked, 2);
  app.m_settings.m_bShowLiveValues = 0;

  // From the keyboard: at the pointer, not at the event's point.
  QCursor::setPos(view.mapToGlobal(QPoint(250, 450)));
  // Not every platform lets a program move the pointer, and without that the keyboard case cannot
  // be told apart.
  if (QCursor::pos() != view.mapToGlobal(QPoint(250, 450)))
    GTEST_SKIP() << "the platform does not move the pointer";
  // The event's own point, 10, 10, differs from the pointer's 250, 450, so the tracked position
  // shows which of them was used.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, {10, 10}, view.mapToGlobal(QPoint(10, 10)));
  QCoreApplication::sendEvent(&view, &key);
  ASSERT_EQ(tracked, 3);
  EXPECT_EQ(trackedAt, view.mapToGlobal(QPoint(250, 450)));
}

}  // namespace
}  // namespace krreport
