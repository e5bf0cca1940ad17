// The comment dialogs: Graph Comments, Graph Title & Comments and Edit Job
// Summary Template, on their own and opened by the graph window's and the
// application's commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>

#include "KRReport/comments/JobDateText.h"
#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/files/ReportPaths.h"
#include "KRReport/tests/commentui/CommentTestSupport.h"
#include "KRReport/tests/dialogs/DialogTestSupport.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/dialogs/CCommentsListCtrl.h"
#include "KRReport/ui/dialogs/CCustomizeCommentsListCtrl.h"
#include "KRReport/ui/dialogs/CDlgCompanyComments.h"
#include "KRReport/ui/dialogs/CDlgCustomizeGraphComments.h"
#include "KRReport/ui/dialogs/CDlgGraphComments.h"
#include "KRReport/ui/dialogs/JobSummaryTemplateFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/widgets/CInPlaceEdit.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using test::Control;
using test::WaitFor;

using korvane::test::ByteBuilder;
using Bytes = std::vector<std::uint8_t>;

constexpr FileTime64 kDecember17 = 134420106470000000ULL;  // 2026-12-17 19:50:47 UTC

void Press(QWidget& dialog, const char* id) {
  QTest::mouseClick(Control<QPushButton>(dialog, id), Qt::LeftButton);
}

// A job-summary template file: untimed entries.
Bytes TemplateFile(std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> entries) {
  ByteBuilder file;
  file.u32(2).i32(0).u32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [label, text] : entries) file.u32(1).u32(2).wide(label).wide(text);
  return file.bytes;
}

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The comment dialogs run in UTC so the date texts are known.
struct CommentDialogsTest : ::testing::Test {
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    platform::setPrompter(prompter);
    QApplication::setDoubleClickInterval(150);
  }
  void TearDown() override { platform::setPrompter(nullptr); }

  // Answers file dialogs with the queued paths (stored); Cancel when none is left.
  korvane::DialogRunner FileAnswers() {
    return [this](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      if (files == nullptr || chosen.empty()) return static_cast<int>(QDialog::Rejected);
      fileDialogs.push_back(files->windowTitle());
      proposed.push_back(files->selectedFiles().value(0));
      files->selectFile(QString::fromStdString(NativeOf(chosen.front()).string()));
      chosen.pop_front();
      dialog.done(QDialog::Accepted);
      return dialog.result();
    };
  }
  std::string Stored(const char* name) { return StoredOf(folder / name); }
  QStringList Labels(CCommentsListBase& list) {
    QStringList labels;
    for (int i = 0; i < list.Comments().GetCount(); ++i) {
      labels << QString::fromStdU16String(list.Comments().GetAt(i)->m_strLabel);
      EXPECT_EQ(list.item(i, 1)->text(), labels.back());
    }
    return labels;
  }

  std::shared_ptr<platform::RecordingPrompter> prompter = std::make_shared<platform::RecordingPrompter>();
  std::filesystem::path folder = korvane::test::makeTempDir("comments");
  std::deque<std::string> chosen;
  QStringList fileDialogs;
  QStringList proposed;
};

// Clear empties what belongs to one job and keeps date, calibration and
// recorder; the entries come back in the graph's order, nine of them.
TEST_F(CommentDialogsTest, GraphCommentsShowsTheJobEntriesAndClearsTheJobsOwn) {
  CDlgCompanyComments dialog;
  dialog.m_strTitle = "Frac job\r\nStage 2";
  dialog.m_strRemarks = "Remark";
  dialog.SetDetails(
      {u"Vessikon", u"Lease 7", u"", u"Jan 2", u"Kim", u"Lee", u"T-9", u"SN1", u"Cal", u"extra"});
  dialog.SetDate(kDecember17);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Graph Comments");
  EXPECT_EQ(Control<QPlainTextEdit>(dialog, "1079")->toPlainText(), "Frac job\nStage 2");
  EXPECT_EQ(Control<QLineEdit>(dialog, "1084")->text(), "December 17, 2026    07:50:47 PM");
  EXPECT_FALSE(Control<QLineEdit>(dialog, "1280")->isVisible());
  EXPECT_FALSE(Control<QLineEdit>(dialog, "1282")->isVisible());

  Press(dialog, "1087");
  for (const char* id : {"1086", "1085", "1081", "1283", "1280"})
    EXPECT_EQ(Control<QLineEdit>(dialog, id)->text(), "") << id;
  EXPECT_EQ(Control<QLineEdit>(dialog, "1083")->text(), "Jan 2");
  EXPECT_EQ(Control<QLineEdit>(dialog, "1082")->text(), "Kim");
  EXPECT_EQ(Control<QLineEdit>(dialog, "1282")->text(), "Cal");
  EXPECT_EQ(Control<QPlainTextEdit>(dialog, "1079")->toPlainText(), "");

  QTest::keyClicks(Control<QLineEdit>(dialog, "1086"), "Korvane");
  QTest::keyClicks(Control<QPlainTextEdit>(dialog, "1080"), "Line 1");
  QTest::keyClick(Control<QPlainTextEdit>(dialog, "1080"), Qt::Key_Return);
  QTest::keyClicks(Control<QPlainTextEdit>(dialog, "1080"), "Line 2");
  Press(dialog, "1");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_strRemarks, "Line 1\r\nLine 2");
  std::vector<std::u16string> entries{u"old"};
  dialog.GetDetails(entries);
  EXPECT_EQ(entries, (std::vector<std::u16string>{u"Korvane", u"", u"December 17, 2026    07:50:47 PM",
                                                  u"Jan 2", u"Kim", u"", u"", u"", u"Cal"}));
}

// The date goes into the first entry, or becomes a "Date:" entry of its
// own; loading a template keeps it, and Clear goes back to the template.
TEST_F(CommentDialogsTest, GraphTitleAndCommentsKeepsTheDateThroughLoadAndClear) {
  const std::filesystem::path file = folder / "Rig.krc";
  korvane::test::writeBytes(file, TemplateFile({{u"When:", u"stored"}, {u"Company:", u"Vessikon"}}));

  CDlgGraphComments empty;
  empty.SetDate(kDecember17);
  ASSERT_EQ(empty.List().Comments().GetCount(), 1);
  EXPECT_EQ(empty.List().Comments().GetAt(0)->m_strLabel, u"Date:");

  CDlgGraphComments dialog;
  dialog.SetDialogRunner(FileAnswers());
  CGraphCommentsCollect comments;
  comments.Add(u"Job date", u"old");
  comments.Add(u"Well", u"7");
  dialog.SetComments(comments);
  dialog.SetDate(kDecember17);
  dialog.m_strTitle = "Title";
  dialog.m_strAdditional = "More";
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Graph Title & Comments");
  EXPECT_EQ(Labels(dialog.List()), QStringList({"Job date", "Well"}));
  EXPECT_EQ(dialog.List().item(0, 2)->text(), "December 17, 2026    07:50:47 PM");

  chosen = {StoredOf(file)};
  Press(dialog, "1108");
  EXPECT_EQ(fileDialogs, QStringList({"Open Job Summary Template"}));
  EXPECT_EQ(dialog.m_strTemplatePath, platform::storedPath(file));
  EXPECT_EQ(Labels(dialog.List()), QStringList({"When:", "Company:"}));
  EXPECT_EQ(dialog.List().item(0, 2)->text(), "December 17, 2026    07:50:47 PM");
  EXPECT_EQ(dialog.List().GetCurItem(), -1);

  dialog.List().AddComment();
  Control<QPlainTextEdit>(dialog, "1029")->setPlainText("Typed title");
  Press(dialog, "1109");
  EXPECT_EQ(Labels(dialog.List()), QStringList({"When:", "Company:"}));
  EXPECT_EQ(dialog.List().item(0, 2)->text(), "December 17, 2026    07:50:47 PM");
  EXPECT_EQ(Control<QPlainTextEdit>(dialog, "1029")->toPlainText(), "Title");
  EXPECT_EQ(Control<QPlainTextEdit>(dialog, "1028")->toPlainText(), "");
  EXPECT_TRUE(prompter->shown().empty());

  // A template that cannot be read shows its message and changes nothing.
  dialog.m_strTemplatePath.clear();
  Press(dialog, "1110");
  Press(dialog, "1109");
  ASSERT_EQ(prompter->shown().size(), 1u);
  EXPECT_NE(prompter->shown()[0].text.find("Could not load the file."), std::string::npos);
  EXPECT_EQ(Labels(dialog.List()), QStringList({"When:", "Company:", ""}));

  Press(dialog, "1111");  // Delete Line: the new line, the current one
  EXPECT_EQ(Labels(dialog.List()), QStringList({"When:", "Company:"}));
  dialog.List().SetCurCell(0, -1);
  Press(dialog, "1114");  // Insert Line at the current row
  EXPECT_EQ(Labels(dialog.List()), QStringList({"", "When:", "Company:"}));
  EXPECT_EQ(dialog.List().item(0, 2)->text(), "<Insert your Description here>");
}

TEST(JobSummaryTemplateFile, TheProposedNameIsThePathUnlessItsNameCannotBeOne) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Korvane Data\\Rig.krc", "C:\\Korvane Data\\Rig.krc"},
      {"Rig.krc", "Rig.krc"},
      {"C:\\Korvane Data\\", ""},
      {"C:\\Korvane Data\\Rig#2.krc", ""},
      {"C:\\Korvane Data\\100%.krc", ""},
      {"C:\\Korvane Data\\a;b.krc", ""},
      {"C:\\Korvane Data\\a/b.krc", ""},
      {"", ""},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(TemplateInitialName(path), name) << path;
}

// Open and Save keep a template file byte for byte; the caption names the
// file the dialog was made with, from the start.
TEST_F(CommentDialogsTest, EditJobSummaryTemplateOpensAndSavesTemplatesByteExact) {
  const Bytes original =
      TemplateFile({{u"Company:", u"Vessikon \u00B0 \u4E2D"}, {u"Lease:", u""}, {u"", u"x"}});
  korvane::test::writeBytes(folder / "Rig.krc", original);
  std::string defaultPath = "C:\\Templates\\Old.krc";
  CGraphCommentsCollect defaultTemplate;
  CDlgCustomizeGraphComments dialog(defaultPath, defaultTemplate, "C:\\Templates\\Start.krc");
  EXPECT_EQ(dialog.windowTitle(), "Edit Job Summary Template - [Start.krc]");
  dialog.SetDialogRunner(FileAnswers());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Edit Job Summary Template - [Start.krc]");

  chosen = {Stored("Rig.krc"), Stored("Copy")};
  Press(dialog, "3");
  EXPECT_EQ(Labels(dialog.List()), QStringList({"Company:", "Lease:", ""}));
  Press(dialog, "4");
  EXPECT_EQ(fileDialogs, QStringList({"Open Job Summary Template", "Save Job Summary Template"}));
  EXPECT_TRUE(proposed[1].endsWith("Rig.krc"));
  EXPECT_EQ(dialog.m_strTemplatePath, Stored("Copy.krc"));
  EXPECT_EQ(ReadBytes(folder / "Copy.krc"), original);

  CGraphCommentsCollect noTemplate;
  std::string noPath = "Plain.krc";
  CDlgCustomizeGraphComments plain(noPath, noTemplate, noPath);
  EXPECT_EQ(plain.windowTitle(), "Edit Job Summary Template - [Plain.krc]");
}

// The report program keeps every letter of a name: a template saved as
// "Проба" is the file "Проба.krc", and the dialog names it so.
TEST_F(CommentDialogsTest, AJobSummaryTemplateNamedOutsideWindows1252KeepsItsName) {
  std::string defaultPath;
  CGraphCommentsCollect defaultTemplate;
  CDlgCustomizeGraphComments dialog(defaultPath, defaultTemplate);
  dialog.SetDialogRunner(FileAnswers());
  dialog.show();
  chosen = {Stored("Проба")};
  Press(dialog, "4");
  EXPECT_EQ(dialog.m_strTemplatePath, Stored("Проба.krc"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Проба.krc"));
  chosen = {Stored("Проба.krc")};
  Press(dialog, "3");
  EXPECT_EQ(dialog.m_strTemplatePath, Stored("Проба.krc"));
  EXPECT_TRUE(prompter->texts().empty());
}

// Move Up and Move Down stop at the ends; Set As Default acts at once (a
// later Cancel keeps it); Clear Default empties the default and the list.
TEST_F(CommentDialogsTest, EditJobSummaryTemplateMovesEntriesAndSetsTheDefault) {
  std::string defaultPath;
  CGraphCommentsCollect defaultTemplate;
  defaultTemplate.Add(u"Old", u"");
  CDlgCustomizeGraphComments dialog(defaultPath, defaultTemplate);
  CGraphCommentsCollect entries;
  for (const char16_t* label : {u"A", u"B", u"C"}) entries.Add(label, u"");
  dialog.SetComments(entries);
  dialog.show();
  CCustomizeCommentsListCtrl& list = dialog.List();

  Press(dialog, "1115");  // no current row
  Press(dialog, "1116");
  EXPECT_EQ(Labels(list), QStringList({"A", "B", "C"}));
  list.SetCurCell(0, -1);
  Press(dialog, "1115");
  EXPECT_EQ(Labels(list), QStringList({"A", "B", "C"}));
  Press(dialog, "1116");
  EXPECT_EQ(Labels(list), QStringList({"B", "A", "C"}));
  EXPECT_EQ(list.GetCurItem(), 1);
  Press(dialog, "1116");
  Press(dialog, "1116");  // already the last
  EXPECT_EQ(Labels(list), QStringList({"B", "C", "A"}));
  Press(dialog, "1115");
  EXPECT_EQ(Labels(list), QStringList({"B", "A", "C"}));

  Press(dialog, "1112");  // no template path: nothing
  EXPECT_TRUE(prompter->shown().empty());
  dialog.m_strTemplatePath = Stored("Default.krc");
  prompter->queueAnswer(platform::mb::IDOK);
  Press(dialog, "1112");
  ASSERT_EQ(prompter->shown().size(), 1u);
  EXPECT_EQ(prompter->shown()[0].text, "Please set the DEFAULT to " + Stored("Default.krc") + ".");
  EXPECT_EQ(prompter->shown()[0].style & 0xF, platform::mb::OKCANCEL);
  Press(dialog, "2");
  EXPECT_EQ(defaultPath, Stored("Default.krc"));
  ASSERT_EQ(defaultTemplate.GetCount(), 3);
  EXPECT_EQ(defaultTemplate.GetAt(0)->m_strLabel, u"B");
  EXPECT_EQ(ReadBytes(folder / "Default.krc"), TemplateFile({{u"B", u""}, {u"A", u""}, {u"C", u""}}));

  prompter->queueAnswer(platform::mb::IDCANCEL);
  Press(dialog, "1113");
  EXPECT_EQ(defaultTemplate.GetCount(), 3);
  prompter->queueAnswer(platform::mb::IDOK);
  Press(dialog, "1113");
  EXPECT_EQ(prompter->shown().back().text, "CLEAR the default comments.");
  EXPECT_EQ(defaultPath, "");
  EXPECT_EQ(defaultTemplate.GetCount(), 0);
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_EQ(list.Comments().GetCount(), 0);
}

// The program: the dialogs open from the commands and their answers reach
// the graph, the document and the application.
struct CommentCommandsTest : CommentDialogsTest {
  void TearDown() override {
    app.ExitInstance();
    CommentDialogsTest::TearDown();
  }
  CKRReportView* Start() {
    EXPECT_TRUE(app.InitInstance({}));
    app.m_jobSummaryTemplate.Add(u"Date:", u"");
    app.m_jobSummaryTemplate.Add(u"Company:", u"");
    doc = app.NewDocument();
    return app.MainFrame()->findChild<CKRReportView*>();
  }
  // Runs `work` on the dialog of type D that opens, and answers with its result.
  template <class D>
  void Answer(std::function<void(D&)> work) {
    app.MainFrame()->SetDialogRunner([this, work](QDialog& dialog) {
      auto* wanted = dynamic_cast<D*>(&dialog);
      if (wanted == nullptr) return static_cast<int>(QDialog::Rejected);
      ++opened;
      dialog.show();
      work(*wanted);
      return dialog.result();
    });
  }

  CKRReportApp app;
  CKRReportDoc* doc = nullptr;
  int opened = 0;
};

// A comment typed into the list goes through OK into the document's job
// summary and from there into the saved graph file.
TEST_F(CommentCommandsTest, ATypedCommentReachesTheSavedGraphFile) {
  CKRReportView* view = Start();
  ASSERT_NE(view, nullptr);
  view->ClearJobDateEntered();  // as when a recording starts: the date is still to be taken
  Answer<CDlgGraphComments>([](CDlgGraphComments& dialog) {
    CCommentsListCtrl& list = dialog.List();
    const QPoint cell = list.visualItemRect(list.item(1, 2)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
    WaitFor([&] { return !list.ClickPending(); });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(WaitFor([&] { return list.findChild<korvane::CInPlaceEdit*>() != nullptr; }));
    QTest::keyClicks(list.findChild<korvane::CInPlaceEdit*>(), "Vessikon");
    QTest::keyClicks(dialog.findChild<QPlainTextEdit*>("1029"), "Stage 2");
    Press(dialog, "1");  // the click on OK ends the edit first
  });
  view->Run(cmd::kTemplateComments);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(doc->IsModified());
  ASSERT_EQ(doc->m_jobSummary.GetCount(), 2);
  EXPECT_EQ(doc->m_jobSummary.GetAt(0)->m_strText, JobDateText(0));
  EXPECT_EQ(doc->m_jobSummary.GetAt(1)->m_strText, u"Vessikon");
  EXPECT_EQ(view->GetGraph()->m_strTitle, u"Stage 2");
  EXPECT_EQ(app.m_jobSummaryTemplate.GetAt(1)->m_strText, u"");  // the template stays

  const std::string saved = Stored("Job.krg");
  ASSERT_TRUE(doc->OnSaveDocument(saved));
  const Bytes file = ReadBytes(platform::nativePath(saved));
  const Bytes summary = TemplateFile({{u"Date:", JobDateText(0)}, {u"Company:", u"Vessikon"}});
  EXPECT_NE(std::search(file.begin(), file.end(), summary.begin(), summary.end()), file.end());

  // The date is entered once: the next opening leaves the first entry alone.
  doc->m_jobSummary.GetAt(0)->m_strText = u"kept";
  Answer<CDlgGraphComments>([](CDlgGraphComments& dialog) { Press(dialog, "1"); });
  view->Run(cmd::kTemplateComments);
  EXPECT_EQ(doc->m_jobSummary.GetAt(0)->m_strText, u"kept");
}

// Title & Comments: OK writes title, remark and the nine entries into the
// graph and makes them the next graph's; Cancel changes nothing.
TEST_F(CommentCommandsTest, TitleAndCommentsWritesTheGraphAndTheFormatsDefaults) {
  CKRReportView* view = Start();
  ASSERT_NE(view, nullptr);
  view->ClearJobDateEntered();  // as when a recording starts: the date is still to be taken
  view->GetGraph()->m_aryDetails = {u"Old Co", u"Lease"};
  Answer<CDlgCompanyComments>([](CDlgCompanyComments& dialog) {
    QTest::keyClicks(dialog.findChild<QLineEdit*>("1086"), " & Sons");
    Press(dialog, "2");
  });
  view->Run(cmd::kTitleComments);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(doc->IsModified());
  EXPECT_EQ(view->GetGraph()->m_aryDetails.size(), 2u);

  Answer<CDlgCompanyComments>([](CDlgCompanyComments& dialog) {
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1084")->text().toStdU16String(), JobDateText(0));
    QLineEdit* company = dialog.findChild<QLineEdit*>("1086");
    company->end(false);
    QTest::keyClicks(company, " & Sons");
    QTest::keyClicks(dialog.findChild<QPlainTextEdit*>("1079"), "Frac");
    Press(dialog, "1");
  });
  view->Run(cmd::kTitleCommentsHidden);
  EXPECT_TRUE(doc->IsModified());
  const CGraph& graph = *view->GetGraph();
  ASSERT_EQ(graph.m_aryDetails.size(), 9u);
  EXPECT_EQ(graph.m_aryDetails[0], u"Old Co & Sons");
  EXPECT_EQ(graph.m_aryDetails[2], JobDateText(0));
  EXPECT_EQ(graph.m_strTitle, u"Frac");
  const GraphFormat& format = app.m_settings.m_graphFormat;
  EXPECT_EQ(format.m_strDefaultTitle, u"Frac");
  EXPECT_EQ(format.m_aryDetails, graph.m_aryDetails);

  view->GetGraph()->m_aryDetails[2] = u"typed date";
  Answer<CDlgCompanyComments>([](CDlgCompanyComments& dialog) {
    EXPECT_EQ(dialog.findChild<QLineEdit*>("1084")->text(), "typed date");
    Press(dialog, "1");
  });
  view->Run(cmd::kTitleComments);
  EXPECT_EQ(graph.m_aryDetails[2], u"typed date");
}

// The application's command edits a copy of the default template: OK takes
// it over, Cancel leaves it.
TEST_F(CommentCommandsTest, TheJobSummaryTemplateCommandEditsTheDefault) {
  Start();
  app.m_strJobSummaryTemplatePath = "C:\\Korvane Data\\Frac.krc";
  Answer<CDlgCustomizeGraphComments>([](CDlgCustomizeGraphComments& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Edit Job Summary Template - [Frac.krc]");
    Press(dialog, "1110");
    Press(dialog, "2");
  });
  app.Run(cmd::kJobSummaryTemplate);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(app.m_jobSummaryTemplate.GetCount(), 2);
  Answer<CDlgCustomizeGraphComments>([](CDlgCustomizeGraphComments& dialog) {
    Press(dialog, "1110");
    Press(dialog, "1");
  });
  app.Run(cmd::kJobSummaryTemplate);
  ASSERT_EQ(app.m_jobSummaryTemplate.GetCount(), 3);
  EXPECT_EQ(app.m_jobSummaryTemplate.GetAt(2)->m_strLabel, u"<Insert Label Here>");
}

}  // namespace
}  // namespace krreport
