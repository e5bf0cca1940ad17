// The report program's windows in the test process: graph tabs along the
// bottom, one per document, the main frame's title, the question on closing,
// Record New Graph and the command enabling that follows the active graph.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QTabBar>
#include <filesystem>

#include <QMdiSubWindow>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/files/ReportPaths.h"
#include "KRReport/tests/frame/ThreeSampleRecording.h"
#include "KRReport/ui/CKRReportApp.h"
#include "platform/messagebox/Prompter.h"
#include "shared/records/DataTypeLayout.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;

std::string Recording(const std::string& name) { return test::ThreeSampleRecording("frame", name); }

struct ReportFrameTest : ::testing::Test {
  void SetUp() override { platform::setPrompter(prompter); }
  void TearDown() override {
    app.ExitInstance();
    platform::setPrompter(nullptr);
  }
  QTabBar* Tabs() { return app.MainFrame()->MdiArea()->findChild<QTabBar*>(); }
  std::size_t Graphs() { return app.MainFrame()->Documents().size(); }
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
  EXPECT_EQ(tabs->tabText(0).toStdString(), "Untitled - " + first + "*");
  EXPECT_EQ(tabs->tabText(1).toStdString(), "Untitled - " + second + "*");
  EXPECT_EQ(app.MainFrame()->windowTitle().toStdString(), "KRReport - Untitled - " + second + "*");
  EXPECT_EQ(Active().ReportData().GetSampleCount(), 3);
}

TEST_F(ReportFrameTest, CancelOnClosingKeepsTheGraphOpenAndUnchanged) {
  const std::string path = Recording("Keep.krr");
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(path)}));
  QMdiSubWindow* child = app.MainFrame()->MdiArea()->currentSubWindow();
  ASSERT_NE(child, nullptr);
  CKRReportDoc& doc = Active();
  prompter->queueAnswer(platform::mb::IDCANCEL);
  EXPECT_FALSE(child->close());
  ASSERT_EQ(prompter->texts(), std::vector<std::string>{"Save changes to Untitled - " + path + "*?"});
  EXPECT_EQ(Graphs(), 1u);
  EXPECT_EQ(doc.GetTitle().toStdString(), "Untitled - " + path + "*");
  EXPECT_EQ(doc.ReportData().GetSampleCount(), 3);

  prompter->queueAnswer(platform::mb::IDNO);
  EXPECT_TRUE(child->close());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Graphs(), 0u);
}

TEST_F(ReportFrameTest, AFileThatCannotBeOpenedLeavesNoTab) {
  const std::string bad = (korvane::test::makeTempDir("bad") / "Foreign.krg").string();
  korvane::test::writeBytes(bad, ByteBuilder().raw({'X', 'Y', 'Z', 'W', 1, 2}));
  ASSERT_TRUE(app.InitInstance({QString::fromStdString(bad)}));
  EXPECT_EQ(Graphs(), 0u);
  EXPECT_EQ(prompter->texts(), std::vector<std::string>{bad + "\ninvalid file"});
}

// Other programs hand over stored paths ("C:\..."), a shell or a user native
// ones; both open, whatever letters the names hold.
TEST_F(ReportFrameTest, StoredAndNativePathsOnTheCommandLineOpenAlike) {
  std::filesystem::create_directories(NativeOf("C:\\Данные"));
  const std::filesystem::path native = NativeOf("C:\\Данные\\Проба.krr");
  test::WriteThreeSampleRecording(native);
  ASSERT_TRUE(
      app.InitInstance({QStringLiteral("C:\\Данные\\Проба.krr"), QStringLiteral("c:/данные/Проба.krr"),
                        QString::fromStdString(native.string())}));
  EXPECT_TRUE(prompter->texts().empty());
  ASSERT_EQ(Graphs(), 3u);
  QTabBar* tabs = Tabs();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Untitled - C:\\Данные\\Проба.krr*"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Untitled - c:\\данные\\Проба.krr*"));
  EXPECT_EQ(tabs->tabText(2), QStringLiteral("Untitled - C:\\Данные\\Проба.krr*"));
  EXPECT_EQ(Active().ReportData().GetSampleCount(), 3);
}

TEST_F(ReportFrameTest, RecordNewGraphRecordsInANewTabUntilStop) {
  ASSERT_TRUE(app.InitInstance({}));
  app.OnRecordNewGraph();
  ASSERT_EQ(Graphs(), 1u);
  CKRReportDoc& doc = Active();
  EXPECT_TRUE(doc.IsRecording());
  EXPECT_EQ(app.m_settings.m_bShowLiveValues, 1);
  EXPECT_EQ(doc.GetTitle(), "Untitled*");
  EXPECT_EQ(doc.ReportData().m_nDataKind, kAdvance);
  doc.OnStop();
  EXPECT_FALSE(doc.IsRecording());
  EXPECT_EQ(app.m_settings.m_bShowLiveValues, 0);
}

}  // namespace
}  // namespace krreport
