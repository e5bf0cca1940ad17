// The program's window: files dropped on it open as files named on the
// command line do, and the default data source is named after the format
// while a graph is open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>
#include <deque>
#include <filesystem>

#include "KRReport/app/ChooserStart.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/tests/frame/ThreeSampleRecording.h"
#include "KRReport/ui/CKRReportApp.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/commands/CommandIds.h"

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

// Open and Create From File remember their folders apart, and Save As
// starts in Open's; the choosers answer through the frame's dialog runner.
TEST_F(ProgramCommandsTest, OpenAndCreateFromFileRememberTheirFoldersApart) {
  std::filesystem::create_directories(platform::nativePath(kDataFolder));
  const std::filesystem::path opened = Recording("Opened.krr");
  const std::filesystem::path created = Recording("Created.krr");
  std::deque<std::filesystem::path> answers = {opened, created};
  QStringList folders;
  app.MainFrame()->SetDialogRunner([&](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (files == nullptr) return static_cast<int>(QDialog::Rejected);
    folders << files->directory().absolutePath();
    if (answers.empty()) return static_cast<int>(QDialog::Rejected);
    files->selectFile(QString::fromStdString(answers.front().string()));
    answers.pop_front();
    dialog.done(QDialog::Accepted);
    return dialog.result();
  });
  auto run = [this](int id) {
    app.MainFrame()->Actions().UpdateAll();
    app.MainFrame()->Actions().Action(id)->trigger();
  };
  const auto folderOf = [](const std::filesystem::path& file) {
    return QString::fromStdString(file.parent_path().string());
  };
  const QString data = QString::fromStdString(platform::nativePath(kDataFolder).string());

  run(korvane::kCmdFileOpen);
  run(cmd::kCreateFromFile);
  ASSERT_EQ(app.MainFrame()->Documents().size(), 2u);
  run(korvane::kCmdFileOpen);
  run(cmd::kCreateFromFile);
  run(korvane::kCmdFileSaveAs);
  EXPECT_EQ(folders, (QStringList{data, data, folderOf(opened), folderOf(created), folderOf(opened)}));
}

}  // namespace
}  // namespace krreport
