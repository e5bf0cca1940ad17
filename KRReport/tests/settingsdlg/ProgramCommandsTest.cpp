// The program's window: files dropped on it open as files named on the
// command line do, the default data source is named after the format while
// a graph is open, the choosers remember their folders and are titled by
// what they do, and report templates carry a graph's look to another.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <deque>
#include <filesystem>

#include "KRReport/app/ChooserStart.h"
#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/tests/frame/ThreeSampleRecording.h"
#include "KRReport/ui/CKRReportApp.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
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
  void Run(int id) {
    app.MainFrame()->Actions().UpdateAll();
    app.MainFrame()->Actions().Action(id)->trigger();
  }
  CKRReportDoc& Active() { return *static_cast<CKRReportDoc*>(app.MainFrame()->GetActiveDocument()); }
  // The entries of a menu of the menu bar, by its title.
  QStringList MenuEntries(const QString& title) {
    QStringList entries;
    for (QAction* menu : app.MainFrame()->menuBar()->actions()) {
      if (menu->text() != title) continue;
      for (QAction* entry : menu->menu()->actions()) entries << entry->text();
    }
    return entries;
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

// Save Report Template writes the active graph's look through the template
// chooser (which makes it the default template); Load Report Template, whose
// chooser then proposes it, gives it to another graph. Each chooser is titled
// by what it does.
TEST_F(ProgramCommandsTest, ATemplateSavedFromOneGraphCarriesItsLookToAnother) {
  EXPECT_TRUE(MenuEntries("F&ormat").contains("Load Report Template..."));
  EXPECT_TRUE(MenuEntries("F&ormat").contains("Save Report Template..."));
  EXPECT_TRUE(MenuEntries("&File").contains("Save Keeping Original..."));
  const std::filesystem::path file = korvane::test::makeTempDir("templates") / "Frac.kpt";
  QStringList titles;
  QStringList proposed;
  app.MainFrame()->SetDialogRunner([&](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    if (files == nullptr) return static_cast<int>(QDialog::Rejected);
    titles << files->windowTitle();
    proposed << files->selectedFiles().value(0);
    files->selectFile(QString::fromStdString(file.string()));
    dialog.done(QDialog::Accepted);
    return dialog.result();
  });

  ASSERT_NE(app.OpenNamedFile(QString::fromStdString(Recording("Source.krr"))), nullptr);
  CGraph& source = Active().FirstGraph();
  source.m_strTitle = u"Well 7 Frac";
  source.m_strRemark = u"Stage 2";
  source.m_aryDetails = {u"Acme Energy", u"Lease 12", u"", u"", u"J. Smith"};
  source.m_bShowLegend = 1;
  source.m_bUseLabel[0] = 1;
  source.m_strLabel[0] = u"Casing";
  Run(cmd::kSaveReportTemplate);
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_EQ(platform::utf16ToWindows1252(app.m_settings.m_strDefaultTemplate), platform::storedPath(file));

  ASSERT_NE(app.OpenNamedFile(QString::fromStdString(Recording("Target.krr"))), nullptr);
  CKRReportDoc& target = Active();
  const std::int32_t kind = target.ReportData().m_nDataKind;
  Run(cmd::kLoadReportTemplate);
  const CGraph& loaded = target.FirstGraph();
  EXPECT_EQ(loaded.m_strTitle, u"Well 7 Frac");
  EXPECT_EQ(loaded.m_strRemark, u"Stage 2");
  ASSERT_EQ(loaded.m_aryDetails.size(), 10u);
  EXPECT_EQ(loaded.m_aryDetails[0], u"Acme Energy");
  EXPECT_EQ(loaded.m_aryDetails[1], u"Lease 12");
  EXPECT_EQ(loaded.m_aryDetails[4], u"J. Smith");
  EXPECT_EQ(loaded.m_bShowLegend, 1);
  EXPECT_EQ(loaded.m_bUseLabel[0], 1);
  EXPECT_EQ(loaded.m_strLabel[0], u"Casing");
  EXPECT_EQ(target.ReportData().m_nDataKind, kind);
  bool titleItem = false;
  for (int k = 0; k < target.m_jobSummary.GetCount(); ++k) {
    const CGraphComment* item = target.m_jobSummary.GetAt(k);
    titleItem |= item != nullptr && item->m_strLabel == u"TITLE" && item->m_strText == u"Well 7 Frac";
  }
  EXPECT_TRUE(titleItem);
  EXPECT_EQ(titles, (QStringList{"Save As", "Open"}));
  EXPECT_EQ(proposed.value(1), QString::fromStdString(file.string()));
  EXPECT_TRUE(prompter->texts().empty());
}

}  // namespace
}  // namespace krreport
