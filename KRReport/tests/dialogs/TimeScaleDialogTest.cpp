// The "Time" dialog on a graph, driven through its controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <QToolButton>

#include "KRReport/tests/dialogs/DialogTestSupport.h"
#include "KRReport/ui/dialogs/CDlgTimeScale.h"
#include "KRReport/ui/dialogs/SpinArrows.h"
#include "platform/time/Clock.h"

namespace krreport {
namespace {

using test::Control;

constexpr FileTime64 kMinute = 60 * CGraph::kTicksPerSecond;
// 2026-12-17 08:00:00 UTC.
const FileTime64 kStart = platform::kFileTimeUnixEpoch + 1797494400ULL * CGraph::kTicksPerSecond;

struct TimeDialogTest : ::testing::Test {
  CGraph graph;
  int repaints = 0;

  void SetUp() override {
    graph.m_nXDivisions = 10;
    graph.m_nTimeUnit = 1;  // minutes
    graph.SetTimeRange(kStart, kStart + 60 * kMinute);
  }
  std::unique_ptr<CDlgTimeScale> Open() {
    return std::make_unique<CDlgTimeScale>(graph, [this] { ++repaints; });
  }
  static FileTime64 Local(int year, int month, int day, int hour, int minute) {
    platform::SystemTime st;
    st.wYear = year, st.wMonth = month, st.wDay = day, st.wHour = hour, st.wMinute = minute;
    platform::FileTime local = 0;
    EXPECT_TRUE(platform::systemTimeToFileTime(st, local));
    return platform::localFileTimeToFileTime(local);
  }
};

// The step text is rounded to three decimals; reading it back on open would
// move the stop. Opening and closing leaves the record as it was.
TEST_F(TimeDialogTest, OpeningAndClosingLeavesTheGraphByteIdentical) {
  for (int elapsed : {0, 1}) {
    graph.m_bElapsed = elapsed;
    graph.m_bStartSet = 1;
    graph.m_nXDivisions = 7;
    graph.SetTimeRange(kStart + 1234567, kStart + 1000 * CGraph::kTicksPerSecond + 7654321);
    const auto before = test::RecordBytes(graph);
    {
      auto dialog = Open();
      dialog->show();
      EXPECT_EQ(Control<QLineEdit>(*dialog, "1218")->text(), "2.381");  // 1000 s / 7 in minutes
      EXPECT_EQ(Control<QCheckBox>(*dialog, "1231")->isChecked(), elapsed == 1);
      dialog->reject();
    }
    EXPECT_EQ(test::RecordBytes(graph), before) << "elapsed " << elapsed;
    EXPECT_EQ(repaints, 0);
  }
}

TEST_F(TimeDialogTest, ShowsTheRangeInLocalTimePickersAndTheUnits) {
  auto dialog = Open();
  const auto shown = platform::fileTimeToSystemTime(platform::fileTimeToLocalFileTime(kStart + 60 * kMinute));
  EXPECT_EQ(Control<QTimeEdit>(*dialog, "1017")->time(), QTime(shown.wHour, shown.wMinute, shown.wSecond));
  EXPECT_EQ(Control<QDateEdit>(*dialog, "1022")->date(), QDate(shown.wYear, shown.wMonth, shown.wDay));
  EXPECT_EQ(Control<QDateEdit>(*dialog, "1019")->displayFormat(), "yy-MM-dd");
  EXPECT_EQ(Control<QDateEdit>(*dialog, "1019")->minimumDate(), QDate(1601, 1, 1));
  auto* units = Control<QComboBox>(*dialog, "1007");
  ASSERT_EQ(units->count(), 4);
  EXPECT_EQ(units->itemText(0), "seconds");
  EXPECT_EQ(units->itemText(3), "days");
  EXPECT_EQ(units->currentIndex(), 1);
  EXPECT_EQ(Control<QLineEdit>(*dialog, "1218")->text(), "6.000");
  test::Choose(units, 0);
  EXPECT_EQ(graph.m_nTimeUnit, 0);
  EXPECT_EQ(Control<QLineEdit>(*dialog, "1218")->text(), "360.000");
  EXPECT_EQ(repaints, 1);
}

// 10 divisions of 6 minutes: the start arrow adds a division before the
// start, the stop arrow one after the stop; the division size stays.
TEST_F(TimeDialogTest, SpinsMoveByWholeDivisions) {
  auto dialog = Open();
  Control<SpinArrows>(*dialog, "1266")->PlusButton()->click();
  FileTime64 from = 0, to = 0;
  graph.GetTimeRange(from, to);
  EXPECT_EQ(from, kStart - 6 * kMinute);
  EXPECT_EQ(to, kStart + 60 * kMinute);
  EXPECT_EQ(graph.m_nXDivisions, 11);
  EXPECT_EQ(graph.m_ftOrigin, from);  // clock time: the origin follows the start
  EXPECT_EQ(graph.m_nStartSec, 0);
  EXPECT_EQ(Control<QLineEdit>(*dialog, "1218")->text(), "6.000");

  Control<SpinArrows>(*dialog, "1267")->MinusButton()->click();  // right arrow: stop later
  graph.GetTimeRange(from, to);
  EXPECT_EQ(to, kStart + 66 * kMinute);
  EXPECT_EQ(graph.m_nXDivisions, 12);
  EXPECT_EQ(repaints, 2);
}

TEST_F(TimeDialogTest, SpinsNeverRemoveTheLastDivision) {
  graph.m_nXDivisions = 1;
  const auto before = test::RecordBytes(graph);
  auto dialog = Open();
  Control<SpinArrows>(*dialog, "1266")->MinusButton()->click();
  Control<SpinArrows>(*dialog, "1267")->PlusButton()->click();
  EXPECT_EQ(test::RecordBytes(graph), before);
  Control<SpinArrows>(*dialog, "1267")->MinusButton()->click();  // adding is allowed
  EXPECT_EQ(graph.m_nXDivisions, 2);
}

TEST_F(TimeDialogTest, TypedStepSetsTheStopAndBadStepsAreIgnored) {
  auto dialog = Open();
  auto* step = Control<QLineEdit>(*dialog, "1218");
  test::TypeInto(step, "2");
  FileTime64 from = 0, to = 0;
  graph.GetTimeRange(from, to);
  EXPECT_EQ(from, kStart);
  EXPECT_EQ(to, kStart + 20 * kMinute);
  const auto shown = platform::fileTimeToSystemTime(platform::fileTimeToLocalFileTime(to));
  EXPECT_EQ(Control<QTimeEdit>(*dialog, "1017")->time(), QTime(shown.wHour, shown.wMinute, shown.wSecond));
  const auto before = test::RecordBytes(graph);
  for (const char* bad : {"abc", "0", "-3"}) test::TypeInto(step, bad);
  EXPECT_EQ(test::RecordBytes(graph), before);
}

// Elapsed mode: a later start keeps the origin and sets the offset; an
// earlier start moves the origin to it. A change of the date alone counts too.
TEST_F(TimeDialogTest, NewStartInElapsedAndClockModes) {
  graph.m_bStartSet = 1;
  graph.m_bElapsed = 1;
  const FileTime64 origin = Local(2026, 12, 17, 6, 0);
  graph.SetTimeRange(origin, origin + 120 * kMinute);
  auto dialog = Open();
  Control<QTimeEdit>(*dialog, "1015")->setTime(QTime(6, 30, 0));
  EXPECT_EQ(graph.m_ftOrigin, origin);
  EXPECT_EQ(graph.m_nStartTicks, static_cast<std::int64_t>(30 * kMinute));
  EXPECT_EQ(graph.m_nStartSec, 1800);

  Control<QDateEdit>(*dialog, "1019")->setDate(QDate(2026, 12, 16));
  EXPECT_EQ(graph.m_ftOrigin, Local(2026, 12, 16, 6, 30));
  EXPECT_EQ(graph.m_nStartTicks, 0);

  Control<QCheckBox>(*dialog, "1231")->click();  // back to clock time
  EXPECT_EQ(graph.m_bElapsed, 0);
  Control<QTimeEdit>(*dialog, "1015")->setTime(QTime(7, 0, 0));
  EXPECT_EQ(graph.m_ftOrigin, Local(2026, 12, 16, 7, 0));
  EXPECT_EQ(graph.m_nStartSec, 0);
}

}  // namespace
}  // namespace krreport
