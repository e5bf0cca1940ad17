// The program's window: files dropped on it open as files named on the
// command line do, and the default data source is named after the format
// while a graph is open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/tests/frame/ThreeSampleRecording.h"
#include "KRReport/ui/CKRReportApp.h"
#include "platform/messagebox/Prompter.h"

namespace krreport {
namespace {

std::string Recording(const std::string& name) { return test::ThreeSampleRecording("drop", name); }

// Drags `files` over the window and drops them; whether the window took the drag.
bool DropFiles(QWidget* window, const QStringList& files) {
  QMimeData mime;
  QList<QUrl> urls;
  for (const QString& file : files) urls << QUrl::fromLocalFile(file);
  mime.setUrls(urls);
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  return drop.isAccepted();
}

struct ProgramCommandsTest : ::testing::Test {
  void SetUp() override {
    platform::setPrompter(prompter);
    ASSERT_TRUE(app.InitInstance({}));
  }
  void TearDown() override {
    app.ExitInstance();
    platform::setPrompter(nullptr);
  }
  QString DataSourceText() {
    app.MainFrame()->Actions().UpdateAll();
    return app.MainFrame()->Actions().Action(cmd::kDefaultDataSource)->text();
  }

  std::shared_ptr<platform::RecordingPrompter> prompter = std::make_shared<platform::RecordingPrompter>();
  CKRReportApp app;
};

TEST_F(ProgramCommandsTest, FilesDroppedOnTheWindowOpenInTabsAndOthersAreRefused) {
  const QString first = QString::fromStdString(Recording("First.krr"));
  const QString second = QString::fromStdString(Recording("Second.krr"));
  EXPECT_EQ(DataSourceText(), "&Report's Default Data Source...");
  ASSERT_TRUE(DropFiles(app.MainFrame(), {first, second}));
  EXPECT_EQ(app.MainFrame()->Documents().size(), 2u);
  EXPECT_EQ(DataSourceText(), "&Report's Default Format...");

  QMimeData text;
  text.setText("not a file");
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(app.MainFrame(), &enter);
  EXPECT_FALSE(enter.isAccepted());

  // A dropped file that does not open leaves no tab, as on the command line.
  DropFiles(app.MainFrame(), {QStringLiteral("/nonexistent/None.krg")});
  EXPECT_EQ(app.MainFrame()->Documents().size(), 2u);
}

}  // namespace
}  // namespace krreport
