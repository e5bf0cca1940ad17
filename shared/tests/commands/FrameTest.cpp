// The single-document and tabbed frames: routing from the active view, the
// tabs, and closing views, documents and frames with the save question,
// answered through the message boxes and the frame's dialog runner.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTimer>
#include <csignal>
#include <cstdlib>

#include "platform/process/TerminationSignals.h"
#include "shared/commands/CommandIds.h"
#include "shared/tests/commands/DocumentFixture.h"
#include "shared/widgets/SingleDocFrame.h"
#include "shared/widgets/TabbedDocFrame.h"

namespace korvane {
namespace {

using test::FileText;
using test::TextDocument;

// Mapped by both the answering view and the application, so the log tells which of them the route
// reached.
constexpr int kCmdWhere = 200;

// A view that answers kCmdWhere itself.
class AnsweringView : public QLabel, public CommandTarget {
 public:
  // The handler keeps a reference to the log, so the log must still exist whenever the command
  // runs.
  explicit AnsweringView(std::vector<std::string>& log) {
    Map(kCmdWhere, [&log] { log.push_back("view"); });
  }
};

class AppTarget : public CommandTarget {
 public:
  explicit AppTarget(std::vector<std::string>& log) {
    Map(kCmdWhere, [&log] { log.push_back("app"); });
    Map(kCmdAppAbout, [&log] { log.push_back("about"); });
  }
};

// The members' order matters: log and app come before the frame, so they are destroyed after it
// and the frame's handlers and application pointer stay valid while it is torn down.
class TabbedFrameTest : public ::testing::Test {
 protected:
  TabbedFrameTest() {
    std::filesystem::create_directories(platform::nativePath("C:\\docs"));
    frame.SetAppName("Tester");
    frame.SetApplication(&app);
    frame.SetSaveFilter("Text (*.txt)", "txt");
    // Answers dialogs without showing them. A dialog that is not a file dialog, or an empty
    // `saveAs`, counts as Cancel; otherwise the path is selected and the dialog accepted.
    // `dialogs` rises in either case, so it counts questions, not saves.
    frame.SetDialogRunner([this](QDialog& dialog) {
      ++dialogs;
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr || saveAs.empty()) return static_cast<int>(QDialog::Rejected);
      files->selectFile(QString::fromStdString(platform::nativePath(saveAs).string()));
      // Called through the QDialog reference because QFileDialog redeclares done() as protected;
      // the virtual call still reaches its override.
      dialog.done(QDialog::Accepted);
      return files->result();
    });
    frame.resize(600, 400);
    frame.show();
  }

  // The caller hands the result to AddView, and the frame then deletes it with its last view, so a
  // test must not delete it.
  TextDocument* NewDocument(const std::string& text) {
    auto* document = new TextDocument;
    document->SetStarInTitle(true);
    document->text = text;
    return document;
  }
  // Gives an empty list when the MDI area has no tab bar.
  QStringList Tabs() const {
    QStringList tabs;
    const QTabBar* bar = frame.MdiArea()->findChild<QTabBar*>();
    for (int k = 0; bar != nullptr && k < bar->count(); ++k) tabs << bar->tabText(k);
    return tabs;
  }

  platform::ScopedRecordingPrompter prompter;
  std::vector<std::string> log;
  AppTarget app{log};
  TabbedDocFrame frame;
  std::string saveAs;
  int dialogs = 0;
};

// The first view is added by hand as a plain QLabel, which is no CommandTarget; the second comes
// from the factory through kCmdWindowNew and answers kCmdWhere. Switching the active view between
// the two is what moves the answer from "view" to "app".
TEST_F(TabbedFrameTest, TabsAtTheBottomOnePerViewRoutedFromTheActiveView) {
  EXPECT_EQ(frame.MdiArea()->viewMode(), QMdiArea::TabbedView);
  EXPECT_EQ(frame.MdiArea()->tabPosition(), QTabWidget::South);
  TextDocument* first = NewDocument("one");
  first->SetPathName("C:\\docs\\one.txt", false);
  frame.AddView(first, new QLabel("plain"));
  frame.SetViewFactory([this](Document&) { return new AnsweringView(log); });
  ASSERT_TRUE(frame.Router().Execute(kCmdWindowNew));
  EXPECT_EQ(Tabs(), (QStringList{"one.txt:1", "one.txt:2"}));
  EXPECT_EQ(frame.windowTitle(), "Tester - one.txt");

  EXPECT_TRUE(frame.Router().Execute(kCmdWhere));  // the new view is active and answers
  frame.MdiArea()->setActiveSubWindow(frame.ViewsOf(first).front());
  EXPECT_TRUE(frame.Router().Execute(kCmdWhere));  // the plain view does not: the application does
  EXPECT_TRUE(frame.Router().Execute(kCmdAppAbout));
  EXPECT_EQ(log, (std::vector<std::string>{"view", "app", "about"}));
  EXPECT_EQ(frame.Router().Route(kCmdFileSave), first) << "the document answers after its view";
  EXPECT_FALSE(frame.Router().Update(0x7000).enabled);

  first->SetModifiedFlag(true);
  // The star belongs to the document's title and the number to the view, so the star comes before
  // the colon.
  EXPECT_EQ(Tabs(), (QStringList{"one.txt*:1", "one.txt*:2"}));
  frame.ViewsOf(first).front()->close();  // not its last view: no question
  // No event loop runs in the test, so objects waiting in deleteLater() would stay alive; this
  // delivers those deletions now. With one view left, the tab also loses its number.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(prompter->shown().empty());
  EXPECT_EQ(Tabs(), QStringList{"one.txt*"});
}

TEST_F(TabbedFrameTest, ClosingTheLastViewAsksAndCancelKeepsViewAndDocument) {
  TextDocument* document = NewDocument("typed");
  frame.AddView(document, new QLabel);
  document->SetModifiedFlag(true);
  // Becomes null when the document is destroyed, so the test can check for the deletion without
  // touching freed memory.
  QPointer<TextDocument> alive(document);

  prompter->queueAnswer(platform::mb::IDCANCEL);
  frame.ViewsOf(document).front()->close();
  ASSERT_EQ(frame.ViewsOf(document).size(), 1u);

  // `saveAs` is still empty, so the runner rejects the dialog. The count of 1 below also shows
  // that the Cancel before it never got as far as a file dialog.
  prompter->queueAnswer(platform::mb::IDYES);  // Save As is cancelled in the file dialog
  frame.ViewsOf(document).front()->close();
  ASSERT_EQ(frame.ViewsOf(document).size(), 1u);
  EXPECT_EQ(dialogs, 1);

  saveAs = "C:\\docs\\kept.txt";
  prompter->queueAnswer(platform::mb::IDYES);
  frame.ViewsOf(document).front()->close();
  EXPECT_EQ(FileText(saveAs), "typed");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull()) << "the document goes with its last view";
  EXPECT_TRUE(frame.Documents().empty());
  EXPECT_EQ(frame.windowTitle(), "Tester");
  ASSERT_EQ(prompter->shown().size(), 3u);
  EXPECT_EQ(prompter->shown()[0].text, "Save changes to Untitled?");
}

// The answers are used up in the order the documents were added: first No for first.txt, then
// Cancel for the untitled one. In the second round first.txt gets Yes and the untitled one No. Had
// the earlier No cleared the flag of first.txt, that Yes would go to the untitled document and end
// in a rejected Save As.
TEST_F(TabbedFrameTest, ClosingTheFrameAsksEveryModifiedDocument) {
  TextDocument* first = NewDocument("1");
  TextDocument* second = NewDocument("2");
  first->SetPathName("C:\\docs\\first.txt", false);
  frame.AddView(first, new QLabel);
  frame.AddView(second, new QLabel);
  first->SetModifiedFlag(true);
  second->SetModifiedFlag(true);

  prompter->queueAnswer(platform::mb::IDNO);
  prompter->queueAnswer(platform::mb::IDCANCEL);
  EXPECT_FALSE(frame.close());
  EXPECT_EQ(frame.Documents().size(), 2u);
  EXPECT_TRUE(first->IsModified()) << "No drops nothing while the close is cancelled";

  prompter->queueAnswer(platform::mb::IDYES);
  prompter->queueAnswer(platform::mb::IDNO);
  EXPECT_TRUE(frame.close());
  EXPECT_EQ(FileText("C:\\docs\\first.txt"), "1");
  EXPECT_TRUE(frame.Documents().empty());
}

// This frame puts the document before the program in its title, the reverse of the tabbed frame's
// "Tester - one.txt".
TEST(SingleDocFrame, CloseAsksAndTheTitleNamesDocumentAndProgram) {
  platform::ScopedRecordingPrompter prompter;
  SingleDocFrame frame;
  std::vector<std::string> log;
  auto* view = new AnsweringView(log);
  frame.setCentralWidget(view);
  // The central widget places the view in the window; this separate call is what puts it on the
  // command route.
  frame.AddView(view);
  auto* document = new TextDocument;
  frame.SetDocument(document);
  frame.SetAppName("Tester");
  EXPECT_EQ(frame.windowTitle(), "Untitled - Tester");
  document->SetPathName("C:\\docs\\s.txt", false);
  EXPECT_EQ(frame.windowTitle(), "s.txt - Tester");
  EXPECT_TRUE(frame.Router().Execute(kCmdWhere));
  EXPECT_EQ(log, std::vector<std::string>{"view"});
  EXPECT_EQ(frame.Router().Route(kCmdFileSave), document);
  EXPECT_EQ(frame.Router().Route(kCmdAppExit), &frame);

  // Shown before the closes, so that being visible afterwards proves the refused close left the
  // window up.
  frame.show();
  document->SetModifiedFlag(true);
  prompter->queueAnswer(platform::mb::IDCANCEL);
  EXPECT_FALSE(frame.close());
  EXPECT_TRUE(frame.isVisible());
  prompter->queueAnswer(platform::mb::IDNO);
  EXPECT_TRUE(frame.close());
}

// A termination signal closes both frames without the save question, modified
// documents and all: nobody may be there to answer it, and a question would
// keep the program from ever ending. In a child process, since the signal's
// mark stays for the rest of the process; a child still open after 10 s fails.
TEST(DocFramesDeathTest, ATerminationSignalClosesWithoutTheSaveQuestion) {
  // In this style the child starts the test program again and runs this test from its beginning,
  // instead of carrying on from a fork of a process that already has Qt running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 0 means both frames are hidden, the tabbed one has no documents and no question was
  // shown; 1 means the loop ended but one of these failed, and 2 comes from the timer. The handler
  // must be installed before the signal is raised, since SIGTERM's default action would kill the
  // child with no exit code. _Exit skips destructors, so no teardown can alter the result.
  EXPECT_EXIT(
      {
        platform::ScopedRecordingPrompter prompter;
        TabbedDocFrame tabbed;
        auto* first = new TextDocument;
        tabbed.AddView(first, new QLabel);
        first->SetModifiedFlag(true);
        tabbed.show();
        SingleDocFrame single;
        auto* second = new TextDocument;
        single.SetDocument(second);
        second->SetModifiedFlag(true);
        single.show();

        platform::quitOnTerminationSignals(*QCoreApplication::instance());
        QTimer::singleShot(10000, [] { std::_Exit(2); });
        std::raise(SIGTERM);
        QApplication::exec();
        const bool closed = !tabbed.isVisible() && !single.isVisible() && tabbed.Documents().empty();
        std::_Exit(closed && prompter->shown().empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvane
