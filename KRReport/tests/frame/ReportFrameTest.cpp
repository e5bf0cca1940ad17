// The report program's windows in the test process: graph tabs along the
// bottom, one per document, closed by their buttons and Ctrl+F4, the main
// frame's title, the question on closing, Record New Graph and a recording
// shown in two windows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/files/ReportPaths.h"
#include "KRReport/settings/ReportSettingsFile.h"
#include "KRReport/tests/frame/ThreeSampleRecording.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "platform/files/WindowsPath.h"
#include "platform/gui/QtPrompter.h"
#include "platform/messagebox/Prompter.h"
#include "shared/records/DataTypeLayout.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/Within.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;

// The returned path is the exact text the tests look for in tab titles and in the prompter's
// messages.
std::string Recording(const std::string& name) { return test::ThreeSampleRecording("frame", name); }

// The prompter goes in before a test calls InitInstance, so a message shown while the command line
// is opened is recorded instead of waiting for a user. TearDown runs ExitInstance while a prompter
// is still in place and takes it away afterwards. A test that installs another prompter needs no
// cleanup of its own, since TearDown resets it too.
struct ReportFrameTest : ::testing::Test {
  void SetUp() override { platform::setPrompter(prompter); }
  void TearDown() override {
    app.ExitInstance();
    platform::setPrompter(nullptr);
  }
  // QMdiArea keeps its tab bar as an inner child with no accessor, so it is looked up by type. The
  // result is null while there is no such child.
  QTabBar* Tabs() { return app.MainFrame()->MdiArea()->findChild<QTabBar*>(); }
  std::size_t Graphs() { return app.MainFrame()->Documents().size(); }
  // The pointer is dereferenced and cast without a check, so a graph must be open and active
  // before the call.
  CKRReportDoc& Active() { return *static_cast<CKRReportDoc*>(app.MainFrame()->GetActiveDocument()); }

  std::shared_ptr<platform::RecordingPrompter> prompter = std::make_shared<platform::RecordingPrompter>();
  CKRReportApp app;
};

TEST_F(ReportFrameTest, APlainStartOpensNoGraph) {
  ASSERT_TRUE(app.InitInstance({}));
  EXPECT_EQ(Graphs(), 0u);
  EXPECT_EQ(app.MainFrame()->windowTitle(), "KRReport");
}

TEST_F(ReportFrameTest, TwoRecordingsGiveTwoTabsAtTheBottom) {
  const std::string first = Recording("One.krr");
  const std::string second = Recording("Two.krr");
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(first), QString::fromStdString(second)}));
  ASSERT_EQ(Graphs(), 2u);
  QTabBar* tabs = Tabs();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->count(), 2);
  EXPECT_TRUE(tabs->shape() == QTabBar::RoundedSouth || tabs->shape() == QTabBar::TriangularSouth);
  // A raw recording opens as a new, unsaved graph: its path follows "Untitled - ", and the
  // asterisk marks it as modified. That is why closing such a tab asks about saving.
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Untitled - " + first + "*");
  EXPECT_EQ(tabs->tabText(1).toStdString(), "Untitled - " + second + "*");
  // The frame's title follows the active document, which after the start is the one opened last.
  EXPECT_EQ(app.MainFrame()->windowTitle().toStdString(), "KRReport - Untitled - " + second + "*");
  EXPECT_EQ(Active().ReportData().GetSampleCount(), 3);
}

TEST_F(ReportFrameTest, CancelOnClosingKeepsTheGraphOpenAndUnchanged) {
  const std::string path = Recording("Keep.krr");
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(path)}));
  QMdiSubWindow* child = app.MainFrame()->MdiArea()->currentSubWindow();
  ASSERT_NE(child, nullptr);
  CKRReportDoc& doc = Active();
  // The answer is queued before close(), because the question is asked and answered inside that
  // call.
  prompter->queueAnswer(platform::mb::IDCANCEL);
  // QWidget::close() returns false when the window refuses the close event, which is how Cancel
  // shows here.
  EXPECT_FALSE(child->close());
  // The question names the graph by its title without the asterisk.
  ASSERT_EQ(prompter->texts(), std::vector<std::string>{"Save changes to Untitled - " + path + "?"});
  EXPECT_EQ(Graphs(), 1u);
  EXPECT_EQ(doc.GetTitle().toStdString(), "Untitled - " + path + "*");
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 3);

  prompter->queueAnswer(platform::mb::IDNO);
  EXPECT_TRUE(child->close());
  // A deleteLater() is carried out by an event loop, and the test runs none here. Delivering the
  // deferred deletes by hand lets the window and its document go before the graphs are counted.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Graphs(), 0u);
}

TEST_F(ReportFrameTest, AFileThatCannotBeOpenedLeavesNoTab) {
  const std::string bad = (korvane::test::makeTempDir("bad") / "Foreign.krg").string();
  // Four letters that are no known tag, followed by two bytes: the file exists and can be read, so
  // the refusal comes from its content.
  korvane::test::writeBytes(bad, ByteBuilder().raw({'X', 'Y', 'Z', 'W', 1, 2}));
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(bad)}));
  EXPECT_EQ(Graphs(), 0u);
  // The message puts the path on a line of its own before the reason.
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{bad + "\ninvalid file"});
}

// The program's own boxes read its UTF-8 text: a file named outside
// Windows-1252 that does not open is named whole in the box that says so.
TEST_F(ReportFrameTest, AnOpenFailureNamesAFileOutsideWindows1252Whole) {
  // Takes the place of the recording prompter from SetUp, so a real QMessageBox appears and its
  // text can be read from the widget.
  platform::setPrompter(std::make_shared<platform::QtPrompter>());
  QStringList shown;
  QTimer answer;
  // The box is modal and holds up InitInstance until it is answered. The timer fires inside the
  // box's own event loop, notes the text and presses OK. Without it the test would hang. Hidden
  // boxes are skipped, so one that has been answered is not noted twice.
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      shown << box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  answer.start(5);
  ASSERT_TRUE(app.InitInstance({QStringLiteral("C:\\Данные\\Нет.krg")}));
  // Comparing with a list of one entry also proves that the failure was reported once.
  EXPECT_EQ(shown, QStringList({QStringLiteral("C:\\Данные\\Нет.krg\nFailed to open document.\n"
                                               "The file does not exist.")}));
  EXPECT_EQ(Graphs(), 0u);
}

// Other programs hand over stored paths ("C:\..."), a shell or a user native
// ones; both open, whatever letters the names hold.
TEST_F(ReportFrameTest, StoredAndNativePathsOnTheCommandLineOpenAlike) {
  std::filesystem::create_directories(NativeOf("C:\\Данные"));
  // The recording is written through its native path, while two of the three arguments name it in
  // the stored form.
  const std::filesystem::path native = NativeOf("C:\\Данные\\Проба.krr");
  test::WriteThreeSampleRecording(native);
  ASSERT_TRUE(
      app.InitInstance({QStringLiteral("C:\\Данные\\Проба.krr"), QStringLiteral("c:/данные/Проба.krr"),
                        QString::fromStdString(native.string())}));
  EXPECT_TRUE(prompter->texts().empty());
  // One file named three times gives three documents; a recording that is already open is not
  // merged with the new one.
  ASSERT_EQ(Graphs(), 3u);
  QTabBar* tabs = Tabs();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Untitled - C:\\Данные\\Проба.krr*"));
  // The title keeps the letter case as typed but turns the slashes into backslashes. The
  // lower-case folder still finds the file written under the upper-case name.
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Untitled - c:\\данные\\Проба.krr*"));
  // The native path is turned back into its stored form for the title, so it reads the same as the
  // first tab.
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Untitled - C:\\Данные\\Проба.krr*"));
  EXPECT_EQ(Active().ReportData().GetSampleCount(), 3);
}

TEST_F(ReportFrameTest, RecordNewGraphRecordsInANewTabUntilStop) {
  ASSERT_TRUE(app.InitInstance({}));
  app.OnRecordNewGraph();
  ASSERT_EQ(Graphs(), 1u);
  CKRReportDoc& doc = Active();
  EXPECT_TRUE(doc.IsRecording());
  // The live-values setting follows the recording: 1 from OnRecordNewGraph, 0 again after OnStop.
  EXPECT_EQ(app.m_settings.m_bShowLiveValues, 1);
  EXPECT_EQ(doc.GetTitle(), "Untitled*");
  EXPECT_EQ(doc.ReportData().m_nDataKind, kAdvance);
  doc.OnStop();
  EXPECT_FALSE(doc.IsRecording());
  EXPECT_EQ(app.m_settings.m_bShowLiveValues, 0);
}

// Each tab closes by its own button; Ctrl+F4 closes the active one. Both
// ask about a modified graph first, as any close does.
TEST_F(ReportFrameTest, TabsCloseByTheirButtonsAndCtrlF4) {
  const std::string first = Recording("Button.krr");
  const std::string second = Recording("Keys.krr");
  const std::string third = Recording("Last.krr");
  ASSERT_TRUE(app.InitInstance(
      {QString::fromStdString(first), QString::fromStdString(second), QString::fromStdString(third)}));
  QTabBar* tabs = Tabs();
  ASSERT_EQ(tabs->count(), 3);
  for (int k = 0; k < 3; ++k) ASSERT_NE(tabs->tabButton(k, QTabBar::RightSide), nullptr) << k;
  auto* button = qobject_cast<QAbstractButton*>(tabs->tabButton(0, QTabBar::RightSide));
  ASSERT_NE(button, nullptr);
  // The third graph is active while the first tab's button is pressed, so the test tells closing
  // by button from closing the active tab. Cancel comes first and leaves the tab and its button in
  // place for the second click.
  prompter->queueAnswer(platform::mb::IDCANCEL);
  button->click();
  EXPECT_EQ(Graphs(), 3u);
  prompter->queueAnswer(platform::mb::IDNO);
  button->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(Graphs(), 2u);
  // Entry 0 is the question that was cancelled; entry 1 is the one answered No for the same graph.
  EXPECT_EQ(prompter->texts()[1], "Save changes to Untitled - " + first + "?");

  // Qt matches a shortcut against the active window, so the key press below would do nothing
  // before the frame is active.
  app.MainFrame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(app.MainFrame()));
  // The third graph is still the active one after the first has gone, and closing it makes the
  // second active, hence this order.
  for (const std::string& closed : {third, second}) {
    prompter->queueAnswer(platform::mb::IDNO);
    QTest::keyClick(app.MainFrame()->MdiArea()->currentSubWindow()->widget(), Qt::Key_F4,
                    Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(prompter->texts().back(), "Save changes to Untitled - " + closed + "?");
  }
  EXPECT_EQ(Graphs(), 0u);
  // Four closes were tried, two by button and two by key, and each asked one question.
  EXPECT_EQ(prompter->texts().size(), 4u);
}

// A recording shown in two windows goes on sampling in one when the other
// closes; it ends with its last window.
TEST_F(ReportFrameTest, ARecordingGoesOnInItsOtherWindowAndEndsWithTheLast) {
  ASSERT_TRUE(app.InitInstance({}));
  app.m_settings.m_dSampleInterval = 0.0;  // a sample on every tick
  CKRReportDoc* doc = app.NewDocument();
  ASSERT_NE(doc, nullptr);
  // Taken before AddView, which brings in the second window and may change the current one.
  QMdiSubWindow* firstWindow = app.MainFrame()->MdiArea()->currentSubWindow();
  app.MainFrame()->AddView(doc, new CKRReportView(*doc, [] { return 0.0; }));
  // The test calls the document's RecordNewGraph directly, not the program's OnRecordNewGraph, so
  // it sets the live-values flag by hand.
  app.m_settings.m_bShowLiveValues = 1;
  doc->RecordNewGraph();
  ASSERT_TRUE(doc->IsRecording());

  EXPECT_TRUE(firstWindow->close());  // not the last window: nothing to ask
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(app.MainFrame()->ViewsOf(doc).size(), 1u);
  EXPECT_TRUE(doc->IsRecording());
  EXPECT_EQ(app.m_settings.m_bShowLiveValues, 1);
  const int before = doc->ReportData().GetSampleCount();
  // Sampling needs the event loop, so the condition pumps events on each try. Asking for three
  // more samples than before shows that recording continues, which a single late sample would not.
  EXPECT_TRUE(korvane::test::within(std::chrono::seconds(5), [&] {
    QApplication::processEvents();
    return doc->ReportData().GetSampleCount() >= before + 3;
  }));
  EXPECT_TRUE(prompter->texts().empty());

  // QPointer turns null when its object is deleted, so the document's end can be checked without
  // touching freed memory. The plain pointer doc must not be used after the deferred deletes
  // below.
  const QPointer<CKRReportDoc> alive(doc);
  prompter->queueAnswer(platform::mb::IDNO);
  EXPECT_TRUE(app.MainFrame()->ViewsOf(doc).front()->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(app.m_settings.m_bShowLiveValues, 0);
}

// On a fresh account the report program may be the first of the suite to
// run: it makes the suite's folder, so the settings of the run are written at exit.
TEST(ReportSettingsAtExit, AFreshAccountKeepsTheSettingsOfTheRun) {
  korvane::test::TestWorld world;
  platform::ScopedRecordingPrompter prompter;
  // The folder must be missing at the start; otherwise the test would pass without the program
  // having made it.
  ASSERT_FALSE(std::filesystem::exists(platform::nativePath("C:\\Vessikon")));
  {
    CKRReportApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.m_settings.m_strLogoFile = u"C:\\logo.png";
    app.m_settings.m_dSampleInterval = 0.5;
    // The settings are written here, so both fields have to be changed before this call.
    app.ExitInstance();
  }
  // A separate object filled from the file, so the values compared below cannot come from the
  // program's memory.
  ReportSettings stored;
  ASSERT_TRUE(LoadReportSettings(stored));
  EXPECT_EQ(stored.m_strLogoFile, u"C:\\logo.png");
  EXPECT_DOUBLE_EQ(stored.m_dSampleInterval, 0.5);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace krreport
