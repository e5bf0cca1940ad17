// The Event dialog on a document's events as the operator works it: new
// events in time order, "prev"/"next", time and date edits, typing, Delete,
// Esc, Export Events, and the two commands that open it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimeEdit>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "KRReport/document/CKRReportDoc.h"
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/tests/dialogs/DialogTestSupport.h"
#include "KRReport/tests/graphdraw/SyntheticRecording.h"
#include "KRReport/ui/CKRReportApp.h"
#include "KRReport/ui/CKRReportView.h"
#include "KRReport/ui/dialogs/CDlgTimeEvent.h"
#include "KRReport/ui/dialogs/InstantPickers.h"
#include "KRReport/ui/dialogs/SpinArrows.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/TestEnvironment.h"

namespace krreport {
namespace {

using test::Control;
constexpr FileTime64 kMinute = 600'000'000ULL;
constexpr FileTime64 kT0 = test::kRecordingStart;

// The program, whose export chooser answers with `exportPath`.
class EventsApp : public CKRReportApp {
 public:
  std::string ChooseExportPath(const std::string&, const char*, const char*) override { return exportPath; }
  std::string exportPath;
};

void Type(QPlainTextEdit* edit, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit, &key);
  }
}

std::vector<std::u16string> Texts(const CGraphCommentsCollect& events) {
  std::vector<std::u16string> texts;
  for (int k = 0; k < events.GetCount(); ++k) texts.push_back(events.GetAt(k)->m_strText);
  return texts;
}

struct EventDialogTest : ::testing::Test {
  void SetUp() override {
    platform::setPrompter(prompter);
    ASSERT_TRUE(app.InitInstance({}));
    app.MainFrame()->SetDialogRunner([this](QDialog& dialog) { return answer ? answer(dialog) : 0; });
    doc = app.NewDocument();
    auto data = test::SyntheticRecording(600, 10'000'000);
    doc->ReportData().SwapContents(*data);
    view = app.MainFrame()->findChild<CKRReportView*>();
    view->GetGraph()->m_pReportData = &doc->ReportData();
    view->GetGraph()->SetTimeRange(kT0, kT0 + 10 * kMinute);
    doc->m_events.InsertSorted(kT0 + 2 * kMinute, 0, u"", u"two");
    doc->m_events.InsertSorted(kT0 + 6 * kMinute, 0, u"", u"six");
    doc->SetModifiedFlag(false);
  }
  void TearDown() override {
    doc->SetModifiedFlag(false);
    app.ExitInstance();
    platform::setPrompter(nullptr);
  }

  // A dialog on the document for event `index` (or a new one at `time`), worked by `work`.
  void RunDialog(int index, FileTime64 time, const std::function<void(CDlgTimeEvent&)>& work) {
    CDlgTimeEvent dialog;
    dialog.m_pDoc = doc;
    dialog.m_nEventIndex = index;
    dialog.m_ftTime = time;
    dialog.DoModal([&](QDialog&) {
      work(dialog);
      return 0;
    });
  }
  static QPlainTextEdit* Text(QDialog& d) { return Control<QPlainTextEdit>(d, "1028"); }
  static void Prev(QDialog& d) { Control<SpinArrows>(d, "1270")->PlusButton()->click(); }
  static void Next(QDialog& d) { Control<SpinArrows>(d, "1270")->MinusButton()->click(); }
  static FileTime64 Shown(QDialog& d) {
    return *ReadInstant(Control<QTimeEdit>(d, "1015"), Control<QDateEdit>(d, "1019"));
  }

  std::shared_ptr<platform::RecordingPrompter> prompter = std::make_shared<platform::RecordingPrompter>();
  EventsApp app;
  CKRReportDoc* doc = nullptr;
  CKRReportView* view = nullptr;
  std::function<int(QDialog&)> answer;
};

TEST_F(EventDialogTest, ANewEventGoesBetweenTheEventsAroundItsTimeAndPrevNextWalkThemInTime) {
  RunDialog(-1, kT0 + 4 * kMinute, [&](CDlgTimeEvent& d) {
    EXPECT_EQ(d.windowTitle(), "Event");
    EXPECT_EQ(d.m_nEventIndex, 1);
    EXPECT_EQ(Shown(d), kT0 + 4 * kMinute);
    Type(Text(d), "four");
    EXPECT_EQ(Texts(doc->m_events), (std::vector<std::u16string>{u"two", u"four", u"six"}));
    Prev(d);
    EXPECT_EQ(Text(d)->toPlainText(), "two");
    EXPECT_EQ(Shown(d), kT0 + 2 * kMinute);
    Prev(d);  // stays on the first
    EXPECT_EQ(Text(d)->toPlainText(), "two");
    Next(d);
    Next(d);
    Next(d);  // stays on the last
    EXPECT_EQ(Text(d)->toPlainText(), "six");
  });
  EXPECT_TRUE(doc->IsModified());
}

// The box shows the event's lines; a key typed at the end keeps the others'
// CR LF ends, which the document's other texts and the Windows suite use.
TEST_F(EventDialogTest, AnEventOfSeveralLinesKeepsItsLineEndsWhenTyped) {
  doc->m_events.GetAt(0)->m_strText = u"Pompe \u00B0C\r\nArr\u00EAt";
  RunDialog(0, 0, [&](CDlgTimeEvent& d) {
    QPlainTextEdit* text = Text(d);
    EXPECT_EQ(text->toPlainText().toStdU16String(), u"Pompe \u00B0C\nArr\u00EAt");
    EXPECT_EQ(text->document()->blockCount(), 2);
    text->moveCursor(QTextCursor::End);
    Type(text, "!");
  });
  EXPECT_EQ(doc->m_events.GetAt(0)->m_strText, u"Pompe \u00B0C\r\nArr\u00EAt!");
}

TEST_F(EventDialogTest, SetEventClosedAtOnceLeavesAnEmptyEventAtThatTime) {
  RunDialog(-1, kT0 + 9 * kMinute, [](CDlgTimeEvent& d) { d.reject(); });
  ASSERT_EQ(doc->m_events.GetCount(), 3);
  EXPECT_EQ(doc->m_events.GetAt(2)->m_timeStart, static_cast<std::int64_t>(kT0 + 9 * kMinute));
  EXPECT_TRUE(doc->m_events.GetAt(2)->m_strText.empty());
}

// Both pickers keep the list in time order, so "prev" and "next" stay chronological.
TEST_F(EventDialogTest, ANewTimeOrDateMovesTheEventToItsPlaceInTime) {
  RunDialog(0, 0, [&](CDlgTimeEvent& d) {
    auto* time = Control<QTimeEdit>(d, "1015");
    time->setTime(time->time().addSecs(7 * 60));  // two becomes nine minutes in
    EXPECT_EQ(Texts(doc->m_events), (std::vector<std::u16string>{u"six", u"two"}));
    EXPECT_EQ(d.m_nEventIndex, 1);
    EXPECT_EQ(doc->m_events.GetAt(1)->m_timeStart, static_cast<std::int64_t>(kT0 + 9 * kMinute));
    Prev(d);
    EXPECT_EQ(Text(d)->toPlainText(), "six");
    auto* date = Control<QDateEdit>(d, "1019");
    date->setDate(date->date().addDays(-1));  // six goes a day back, still first
    EXPECT_EQ(d.m_nEventIndex, 0);
    Next(d);
    date->setDate(date->date().addDays(-2));  // two goes two days back: now first
    EXPECT_EQ(Texts(doc->m_events), (std::vector<std::u16string>{u"two", u"six"}));
    EXPECT_EQ(d.m_nEventIndex, 0);
    EXPECT_EQ(doc->m_events.GetAt(0)->m_timeStart,
              static_cast<std::int64_t>(kT0 + 9 * kMinute - 2 * 24 * 60 * kMinute));
  });
}

TEST_F(EventDialogTest, DeletingTheLastEventEmptiesTheTextAndKeepsThePickers) {
  RunDialog(1, kT0 + 5 * kMinute, [&](CDlgTimeEvent& d) {
    Control<QPushButton>(d, "1111")->click();
    EXPECT_EQ(Text(d)->toPlainText(), "two");
    Control<QPushButton>(d, "1111")->click();
    EXPECT_EQ(doc->m_events.GetCount(), 0);
    EXPECT_TRUE(Text(d)->toPlainText().isEmpty());
    EXPECT_EQ(Shown(d), kT0 + 2 * kMinute);
    Control<QPushButton>(d, "1111")->click();  // nothing left to delete
    Type(Text(d), "xy");                       // typing with no event makes one at the dialog's time
    ASSERT_EQ(doc->m_events.GetCount(), 1);
    EXPECT_EQ(doc->m_events.GetAt(0)->m_strText, u"xy");
    EXPECT_EQ(doc->m_events.GetAt(0)->m_timeStart, static_cast<std::int64_t>(kT0 + 5 * kMinute));
  });
}

TEST_F(EventDialogTest, ExportEventsWritesOneRowPerEvent) {
  app.exportPath = (korvane::test::makeTempDir("events") / "events.csv").string();
  RunDialog(0, 0, [&](CDlgTimeEvent& d) {
    EXPECT_TRUE(Control<QPushButton>(d, "1110")->isHidden());
    EXPECT_TRUE(Control<QPushButton>(d, "2")->isHidden());
    Text(d)->selectAll();
    Type(Text(d), "Pump, on");
    Control<QPushButton>(d, "32850")->click();
  });
  std::ifstream in(app.exportPath, std::ios::binary);
  std::stringstream csv;
  csv << in.rdbuf();
  const std::string written = csv.str();
  EXPECT_NE(written.find("\"Pump, on\""), std::string::npos) << written;
  EXPECT_NE(written.find("six"), std::string::npos) << written;
  EXPECT_LT(written.find("Pump, on"), written.find("six"));
}

TEST_F(EventDialogTest, TheEventsCommandAndSetEventOpenTheDialogOnTheDocument) {
  int runs = 0;
  answer = [&](QDialog& dialog) {
    ++runs;
    EXPECT_EQ(dialog.windowTitle(), "Event");
    return 0;
  };
  doc->Run(cmd::kEvents);  // a new event at the first sample
  ASSERT_EQ(doc->m_events.GetCount(), 3);
  EXPECT_EQ(doc->m_events.GetAt(0)->m_timeStart, static_cast<std::int64_t>(kT0));
  view->Run(cmd::kSetEvent);  // no pointer yet: the start of the window
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(doc->m_events.GetCount(), 4);
}

// West of Greenwich the start of 1601 (the time of an event on a graph
// without samples) has no local date; the pickers show the first one.
TEST_F(EventDialogTest, AnEventAtTimeZeroWestOfGreenwichStaysAtTheStartOf1601) {
  const char* saved = std::getenv("TZ");
  const std::string before = saved ? saved : "";
  ::setenv("TZ", "America/Denver", 1);
  ::tzset();
  doc->m_events.RemoveAll();
  RunDialog(-1, 0, [&](CDlgTimeEvent& d) {
    EXPECT_EQ(Control<QDateEdit>(d, "1019")->date(), QDate(1601, 1, 1));
    auto* time = Control<QTimeEdit>(d, "1015");
    time->setTime(time->time().addSecs(60));
  });
  saved ? ::setenv("TZ", before.c_str(), 1) : ::unsetenv("TZ");
  ::tzset();
  ASSERT_EQ(doc->m_events.GetCount(), 1);
  EXPECT_LT(doc->m_events.GetAt(0)->m_timeStart, static_cast<std::int64_t>(24 * 60 * kMinute));
}

TEST(EventDialogWithoutDocument, ShowsEmptyControlsAndChangesNothing) {
  CDlgTimeEvent dialog;
  dialog.DoModal([](QDialog& d) {
    Type(Control<QPlainTextEdit>(d, "1028"), "x");
    Control<QPushButton>(d, "1111")->click();
    Control<QPushButton>(d, "32850")->click();
    Control<SpinArrows>(d, "1270")->PlusButton()->click();
    return 0;
  });
  EXPECT_EQ(dialog.m_nEventIndex, -1);
}

}  // namespace
}  // namespace krreport
