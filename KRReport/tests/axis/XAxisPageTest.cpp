// The X-axis page: elapsed start, stop and intervals in their units, the
// clock-time pickers, and what OK makes of them in the graph.
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "KRReport/tests/axis/AxisTestSupport.h"

namespace krreport {
namespace {

using test::Control;

constexpr FileTime64 kMinute = 60 * CGraph::kTicksPerSecond;

struct XAxisPageTest : test::AxisDialogFixture {
  // An elapsed axis from `start` to `stop` seconds, shown in `unit`.
  void Elapsed(int unit, int startSeconds, int stopSeconds, int divisions = 10) {
    graph->m_bElapsed = 1;
    graph->m_bStartSet = 1;
    graph->m_nTimeUnit = unit;
    graph->m_nIntervalUnit = unit;
    graph->m_nXDivisions = divisions;
    graph->m_nStartSec = startSeconds;
    graph->m_nStopSec = stopSeconds;
    graph->m_nStartTicks = startSeconds * CGraph::kTicksPerSecond;
    graph->m_nStopTicks = stopSeconds * CGraph::kTicksPerSecond;
  }
};

// With the display unit in hours a stop of 1.5 becomes 90.00 in minutes; a
// zero start stays and is not rewritten.
TEST_F(XAxisPageTest, DisplayUnitChangeConvertsStartAndStop) {
  Elapsed(2, 0, 5400);
  Open(0);
  EXPECT_EQ(Text(X(), "1213"), "1.5");
  test::Choose(Control<QComboBox>(X(), "1007"), 1);
  EXPECT_EQ(Text(X(), "1213"), "90.00");
  EXPECT_EQ(Text(X(), "1212"), "0");
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_nTimeUnit, 1);
  EXPECT_EQ(graph->m_nStopSec, 5400);
  EXPECT_EQ(graph->m_nStopTicks, 5400 * CGraph::kTicksPerSecond);
}

// Without "Interval Size" the interval follows the stop over the count; with
// it the count moves the stop to start + count x interval. A start above the
// stop raises the stop.
TEST_F(XAxisPageTest, CountIntervalAndStartFollowEachOther) {
  Elapsed(1, 0, 3600);
  graph->m_nXAutoDiv = 1;  // an edited interval keeps the count
  Open(0);
  EXPECT_EQ(Text(X(), "1218"), "6");
  Type(X(), "1026", "4");
  EXPECT_EQ(Text(X(), "1218"), "15.00");
  Control<QCheckBox>(X(), "1217")->click();
  EXPECT_FALSE(Control<QLineEdit>(X(), "1213")->isEnabled());
  Type(X(), "1026", "8");
  EXPECT_EQ(Text(X(), "1213"), "120.00");
  Type(X(), "1218", "5");
  EXPECT_EQ(Text(X(), "1213"), "40.00");
  Type(X(), "1212", "50");
  EXPECT_EQ(Text(X(), "1213"), "50.00");
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_nXDivisions, 8);
  EXPECT_EQ(graph->m_nStartTicks, 50 * kMinute);
  EXPECT_EQ(graph->m_nStopTicks, 50 * kMinute);
  EXPECT_EQ(graph->m_nTimeAxisOptions & 0x1E, 0x2);  // "Interval Size" is bit 1
}

// A count of 0 or a text that is no number is ignored: nothing divides by it.
TEST_F(XAxisPageTest, CountsBelowOneAreIgnoredByTheHandlers) {
  Elapsed(1, 0, 3600);
  Open(0);
  for (const char* typed : {"0", "0.5", "-2", "x"}) {
    Type(X(), "1026", QString::fromLatin1(typed));
    EXPECT_EQ(Text(X(), "1218"), "6") << typed;
  }
  Type(X(), "1026", "5000");
  EXPECT_EQ(X().m_nIntervals, CGraphPropertiesDlg::kMaxDivisions);
}

// The ticks come from the typed start and stop; a second OK moves nothing.
TEST_F(XAxisPageTest, ElapsedAxisTakesItsTicksFromTheTypedValues) {
  Elapsed(1, 60, 600);
  Open(0);
  Type(X(), "1212", "2");
  Type(X(), "1213", "10");
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_nStartTicks, 2 * kMinute);
  EXPECT_EQ(graph->m_nStopTicks, 10 * kMinute);
  EXPECT_EQ(graph->m_nStartSec, 120);
  EXPECT_EQ(graph->m_nStopSec, 600);
  FileTime64 from = 0, to = 0;
  graph->GetTimeRange(from, to);
  EXPECT_EQ(to - from, 8 * kMinute);
  const auto after = test::RecordBytes(*graph);
  Open(0);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(test::RecordBytes(*graph), after);
}

// Clock time: a later first instant; the ticks become 0 and the length of
// the range, and the hidden stop follows in the display unit.
TEST_F(XAxisPageTest, ClockTimePickersMoveTheRange) {
  graph->m_nTimeUnit = 1;
  FileTime64 from = 0, to = 0;
  graph->GetTimeRange(from, to);
  Open(0);
  EXPECT_FALSE(Control<QLineEdit>(X(), "1213")->isVisible());
  auto* time = Control<QTimeEdit>(X(), "1015");
  time->setTime(time->time().addSecs(600));
  EXPECT_EQ(Text(X(), "1213"), platform::formatC("%.2f", (to - from - 10 * kMinute) / 1e7 / 60).c_str());
  ASSERT_TRUE(Ok());
  FileTime64 newFrom = 0, newTo = 0;
  graph->GetTimeRange(newFrom, newTo);
  EXPECT_EQ(newFrom, from + 10 * kMinute);
  EXPECT_EQ(newTo, to);
  EXPECT_EQ(graph->m_nStartTicks, 0);
  EXPECT_EQ(graph->m_nStopTicks, static_cast<std::int64_t>(to - newFrom));
}

// "S", "E" and Reset take the data's range.
TEST_F(XAxisPageTest, DataButtonsAndResetTakeTheDataRange) {
  graph->SetTimeRange(data->m_ftFirst + kMinute, data->m_ftLast - kMinute);
  for (bool reset : {false, true}) {
    Open(0);
    if (reset) {
      Control<QPushButton>(*dialog, "1029")->click();
    } else {
      Control<QPushButton>(X(), "1149")->click();
      Control<QPushButton>(X(), "1148")->click();
    }
    ASSERT_TRUE(Ok());
    FileTime64 from = 0, to = 0;
    graph->GetTimeRange(from, to);
    EXPECT_EQ(from, data->m_ftFirst) << reset;
    EXPECT_EQ(to, data->m_ftLast) << reset;
    graph->SetTimeRange(data->m_ftFirst + kMinute, data->m_ftLast - kMinute);
  }
}

// The mode radios show one control set and hide the other.
TEST_F(XAxisPageTest, ModeRadiosSwapTheControlSets) {
  Open(0);
  Control<QAbstractButton>(X(), "1231")->click();
  EXPECT_TRUE(Control<QWidget>(X(), "1213")->isVisible());
  EXPECT_FALSE(Control<QWidget>(X(), "1015")->isVisible());
  Control<QAbstractButton>(X(), "1116")->click();
  EXPECT_FALSE(Control<QWidget>(X(), "1213")->isVisible());
  EXPECT_TRUE(Control<QWidget>(X(), "1015")->isVisible());
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_bElapsed, 0);
}

// Switching an elapsed axis to clock time keeps the window it showed.
TEST_F(XAxisPageTest, SwitchingToClockTimeKeepsTheWindow) {
  graph->SetTimeRange(data->m_ftFirst, data->m_ftLast);
  Elapsed(1, 60, 300);
  FileTime64 from = 0, to = 0;
  graph->GetTimeRange(from, to);
  ASSERT_EQ(to - from, 4 * kMinute);
  Open(0);
  Control<QAbstractButton>(X(), "1116")->click();
  ASSERT_TRUE(Ok());
  FileTime64 newFrom = 0, newTo = 0;
  graph->GetTimeRange(newFrom, newTo);
  EXPECT_EQ(newFrom, from);
  EXPECT_EQ(newTo, to);
  EXPECT_EQ(graph->m_nStartTicks, 0);
  EXPECT_EQ(graph->m_nStopTicks, 4 * kMinute);
}

}  // namespace
}  // namespace krreport
