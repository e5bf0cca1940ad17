// The "Graph Axis Properties" dialog and its Y-axis pages, found by control
// id and worked as the operator does.
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "KRReport/tests/axis/AxisTestSupport.h"
#include "shared/widgets/CColorComboEx.h"

namespace krreport {
namespace {

using AxisPageTest = test::AxisDialogFixture;
using test::Control;

TEST(AxisValueText, FollowsTheValuesSize) {
  const std::pair<double, const char*> cases[] = {
      {0.5, "0.5"},           {0.00001, "1e-05"}, {-0.25, "-0.25"},        {999.5, "999.500"},
      {-999.5, "-999.500"},   {1000, "1000.00"},  {99999.994, "99999.99"}, {100000, "100000.0"},
      {-100000, "-100000.0"}, {0.0, "0"},         {1.0, "1.000"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(AxisValueText(value), text) << value;
}

// Each page shows its side's limits by size; OK without an edit leaves the
// graph record byte for byte, the shortened texts notwithstanding.
TEST_F(AxisPageTest, OpensOnTheGraphAndOkWithoutAnEditChangesNothing) {
  for (int elapsed : {0, 1}) {
    graph->m_axis[0].LowerLimit = graph->m_axis[2].LowerLimit = 0.5;
    graph->m_axis[0].UpperLimit = graph->m_axis[2].UpperLimit = 999.5;
    graph->m_axis[1].LowerLimit = graph->m_axis[3].LowerLimit = 0.00001;
    graph->m_axis[1].UpperLimit = graph->m_axis[3].UpperLimit = 123456.789;
    graph->m_dYStep = {99.9, 12345.6789};
    graph->m_bElapsed = elapsed;
    graph->m_bStartSet = 1;
    graph->m_nTimeUnit = 1;
    graph->m_nIntervalUnit = 2;
    graph->m_nXDivisions = 7;
    if (elapsed) {
      graph->m_nStartSec = 65;
      graph->m_nStopSec = 3001;
      graph->m_nStartTicks = 650001234;
      graph->m_nStopTicks = 30010005678;
    }
    const auto before = test::RecordBytes(*graph);
    Open();
    EXPECT_EQ(Control<QTabWidget>(*dialog, "1000")->currentIndex(), 1);
    EXPECT_EQ(Text(Y(0), "1009"), "0.5");
    EXPECT_EQ(Text(Y(0), "1008"), "999.500");
    EXPECT_EQ(Text(Y(1), "1009"), "1e-05");
    EXPECT_EQ(Text(Y(1), "1008"), "123456.8");
    EXPECT_EQ(Control<QComboBox>(Y(1), "1001")->currentIndex(), Position(1));
    EXPECT_EQ(Control<QComboBox>(Y(1), "1011")->currentIndex(), 2);
    EXPECT_EQ(Control<korvane::CColorComboEx>(Y(1), "1005")->SelectedColor(), test::kBlue);
    EXPECT_EQ(Control<QComboBox>(Y(1), "1002")->currentIndex(), Position(3));
    EXPECT_EQ(Text(X(), "1026"), "7");
    if (elapsed) {
      EXPECT_EQ(Text(X(), "1213"), "50.0166666666667");  // 3001 s in minutes
    }
    ASSERT_TRUE(Ok());
    EXPECT_EQ(test::RecordBytes(*graph), before) << "elapsed " << elapsed;
    EXPECT_TRUE(prompter->shown().empty());
  }
}

// Cancel after edits on every page leaves the graph untouched.
TEST_F(AxisPageTest, CancelLeavesTheGraphUntouched) {
  const auto before = test::RecordBytes(*graph);
  Open();
  Type(Y(0), "1008", "42");
  test::Choose(Control<QComboBox>(Y(1), "1001"), 0);
  Type(X(), "1026", "3");
  Control<QPushButton>(*dialog, "1029")->click();  // Reset on the left page
  dialog->reject();
  EXPECT_EQ(test::RecordBytes(*graph), before);
}

// A field that holds no number keeps the dialog open on its page with the
// framework's message, and nothing reaches the graph, not even from the
// pages checked before it.
TEST_F(AxisPageTest, EveryPageIsCheckedBeforeAnythingIsWritten) {
  graph->m_nTimeAxisOptions = 0;
  const auto before = test::RecordBytes(*graph);
  const struct {
    int page;
    const char* id;
    const char* text;
    const char* message;
  } cases[] = {
      {2, "1008", "abc", "Please enter a number."}, {2, "1024", "1.5", "Please enter an integer."},
      {1, "1009", "", "Please enter a number."},    {1, "1009", "inf", "Please enter a number."},
      {0, "1212", "12x", "Please enter a number."},
  };
  for (const auto& c : cases) {
    Open(0);
    Control<QCheckBox>(X(), "1217")->click();  // an option bit the X page writes
    Type(Y(0), "1008", "321");
    QWidget& page = c.page == 0 ? static_cast<QWidget&>(X()) : static_cast<QWidget&>(Y(c.page - 1));
    Type(page, c.id, QString::fromLatin1(c.text));
    prompter->clear();
    EXPECT_FALSE(Ok()) << c.id;
    EXPECT_EQ(prompter->texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Control<QTabWidget>(*dialog, "1000")->currentIndex(), c.page);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(test::RecordBytes(*graph), before) << c.id;
  }
}

// Counts of 0 and -3 both become 1 with one message.
TEST_F(AxisPageTest, DivisionCountsBelowOneBecomeOneWithOneMessage) {
  Open();
  Type(X(), "1026", "0");
  Type(Y(0), "1024", "-3");
  ASSERT_TRUE(Ok());
  EXPECT_EQ(prompter->texts(),
            std::vector<std::string>{
                "The number of X and Y divisions must be greater than Zero.\nThey will be set to One."});
  EXPECT_EQ(graph->m_nXDivisions, 1);
  EXPECT_EQ(graph->m_nYDivisions, 1);
}

// The division count comes from the left page; the right page's is not taken.
TEST_F(AxisPageTest, DivisionCountAndAutoComeFromTheLeftPage) {
  Open();
  Type(Y(1), "1024", "4");
  EXPECT_FALSE(Control<QCheckBox>(Y(1), "1160")->isChecked());  // typing unchecks "Auto"
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_nYDivisions, 10);
  EXPECT_EQ(graph->m_nYAutoDiv, 1);
  Open();
  Type(Y(0), "1024", "6");
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_nYDivisions, 6);
  EXPECT_EQ(graph->m_nYAutoDiv, 0);
}

// Both traces of a side carry the side's range; the new style, colour,
// label and step go into the graph.
TEST_F(AxisPageTest, OkWritesTheSidesRangeIntoBothTraces) {
  Open(2);
  Type(Y(1), "1009", "-25");
  Type(Y(1), "1008", "750");
  test::Choose(Control<QComboBox>(Y(1), "1012"), 0);
  auto* colours = Control<korvane::CColorComboEx>(Y(1), "1010");
  test::Choose(colours, 3);
  Control<QCheckBox>(Y(1), "1241")->click();
  Type(Y(1), "1206", "Casing");
  ASSERT_TRUE(Ok());
  for (int slot : {1, 3}) {
    EXPECT_EQ(graph->m_axis[slot].UpperLimit, 750.0);
    EXPECT_EQ(graph->m_axis[slot].LowerLimit, -25.0);
  }
  EXPECT_EQ(graph->m_axis[3].LineType, 0u);
  EXPECT_EQ(graph->m_axis[3].Color, colours->Color(3));
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 2500.0);  // the left side keeps its own
  EXPECT_EQ(graph->m_strLabel[1], u"Casing");
  EXPECT_EQ(graph->m_bUseLabel[1], 1);
}

// 0..100 psi shown in kPa.
TEST_F(AxisPageTest, UnitChangeConvertsTheRange) {
  graph->m_axis[1].UpperLimit = 100.0;
  Open(2);
  auto* units = Control<QComboBox>(Y(1), "1007");
  ASSERT_GE(units->count(), 2);
  EXPECT_EQ(units->itemText(1), "kPa");
  test::Choose(units, 1);
  EXPECT_EQ(Text(Y(1), "1008"), "689.476");
  EXPECT_EQ(Text(Y(1), "1009"), "0");
  ASSERT_TRUE(Ok());
  EXPECT_NEAR(graph->m_axis[1].UpperLimit, 689.4757293, 1e-6);
  EXPECT_EQ(graph->m_axis[1].Units, 1u);
  EXPECT_EQ(graph->m_axis[3].Units, 0u);  // the second trace keeps its unit
}

// "Round off Y Scale" snaps the range to nice divisions; the changed count
// unchecks "Auto" as typing would.
TEST_F(AxisPageTest, RoundOffSnapsTheRange) {
  Open(1);
  Type(Y(0), "1009", "3");
  Type(Y(0), "1008", "97");
  Control<QPushButton>(Y(0), "1199")->click();
  EXPECT_EQ(Text(Y(0), "1009"), "0");
  EXPECT_EQ(Text(Y(0), "1008"), "100.000");
  EXPECT_EQ(Text(Y(0), "1024"), "10");
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_axis[0].LowerLimit, 0.0);
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 100.0);
}

// The data buttons take the channel's extremes in the trace's unit.
TEST_F(AxisPageTest, DataButtonsTakeTheChannelsExtremes) {
  Open(1);
  Control<QPushButton>(Y(0), "1169")->click();
  Control<QPushButton>(Y(0), "1168")->click();
  double low = 0.0, high = 0.0;
  graph->GetTraceMinimum(4, low);
  graph->GetTraceMaximum(4, high);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_axis[0].LowerLimit, low);
  EXPECT_EQ(graph->m_axis[0].UpperLimit, high);
}

// The chooser opens on the field's text with its list; its choice goes in as
// chosen, and a count chosen unchecks "Auto".
TEST_F(AxisPageTest, PresetChoosersFillTheirFields) {
  Open(1);
  QStringList offered;
  answerChooser = [&](CDlgPresetLimit& chooser) {
    offered.clear();
    for (int row = 0; row < chooser.List()->count(); ++row) offered << chooser.List()->item(row)->text();
    EXPECT_EQ(chooser.TextField()->text(), offered.size() == 15 ? "10" : "2500.00");
    chooser.TextField()->setText(offered.size() == 15 ? QStringLiteral("12") : QStringLiteral("15000"));
    chooser.accept();
    return int(QDialog::Accepted);
  };
  Control<QPushButton>(Y(0), "1197")->click();
  EXPECT_EQ(offered.size(), 22);
  EXPECT_EQ(offered.back(), "30000");
  EXPECT_EQ(Text(Y(0), "1008"), "15000");
  Control<QPushButton>(Y(0), "1201")->click();
  EXPECT_EQ(offered.front(), "4");
  EXPECT_EQ(Text(Y(0), "1024"), "12");
  EXPECT_FALSE(Control<QCheckBox>(Y(0), "1160")->isChecked());
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 15000.0);
  EXPECT_EQ(graph->m_nYDivisions, 12);
}

TEST_F(AxisPageTest, PresetLimitDialogTakesADoubleClickedRowAsOk) {
  CDlgPresetLimit chooser;
  chooser.m_aryPresets = {QStringLiteral("50"), QStringLiteral("100")};
  chooser.m_strText = QStringLiteral("7");
  chooser.OnInitDialog();
  EXPECT_EQ(chooser.TextField()->text(), "7");
  emit chooser.List()->itemDoubleClicked(chooser.List()->item(1));
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_EQ(chooser.m_strText, "100");
}

// A new first trace takes its range from the data; without a preset for it
// the trace keeps its style and colour, with one it takes the preset's.
TEST_F(AxisPageTest, NewFirstTraceRescalesAndTakesItsPreset) {
  Open(1);
  auto* trace = Control<QComboBox>(Y(0), "1001");
  test::Choose(trace, Position(1));  // pressure, no preset yet
  EXPECT_EQ(Control<QComboBox>(Y(0), "1011")->currentIndex(), 0);
  EXPECT_EQ(Control<korvane::CColorComboEx>(Y(0), "1005")->SelectedColor(), test::kRed);
  format.SaveTracePreset({1, 1, 0, test::kMagenta, 5000.0, 0.0});
  test::Choose(trace, Position(1));
  EXPECT_EQ(Control<QComboBox>(Y(0), "1011")->currentIndex(), 1);
  EXPECT_EQ(Control<korvane::CColorComboEx>(Y(0), "1005")->SelectedColor(), test::kMagenta);
  EXPECT_EQ(Control<QCheckBox>(Y(0), "1160")->isChecked(), true);  // the page's own write
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_axis[0].AxisType, 1u);
  EXPECT_EQ(graph->m_axis[0].LineType, 1u);
  EXPECT_EQ(graph->m_axis[0].Color, test::kMagenta);
}

// No trace: its style, colour and unit lists are disabled.
TEST_F(AxisPageTest, NoFirstTraceDisablesItsLists) {
  Open(1);
  test::Choose(Control<QComboBox>(Y(0), "1001"), 0);
  for (const char* id : {"1011", "1005", "1007"}) EXPECT_FALSE(Control<QWidget>(Y(0), id)->isEnabled()) << id;
  EXPECT_TRUE(Control<QWidget>(Y(0), "1013")->isEnabled());
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_axis[0].AxisType, 0u);
}

// A trace code the list lacks stays while its entry is left alone.
TEST_F(AxisPageTest, AnUnchangedTraceCodeIsKeptEvenWhenNotInTheList) {
  graph->m_axis[2].AxisType = 0x0917;
  Open(1);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_axis[2].AxisType, 0x0917u);
  Open(1);
  test::Choose(Control<QComboBox>(Y(0), "1002"), Position(3));
  ASSERT_TRUE(Ok());
  EXPECT_EQ(graph->m_axis[2].AxisType, 3u);
}

TEST_F(AxisPageTest, SaveAsDefaultStoresBothTracesAsPresets) {
  Open(2);
  Type(Y(1), "1008", "6000");
  prompter->queueAnswer(platform::mb::IDYES);
  Control<QPushButton>(Y(1), "1207")->click();
  EXPECT_EQ(prompter->texts(), (std::vector<std::string>{"Save the Current Trace settings as Presets?",
                                                         "Current Trace has been Saved."}));
  GRAPHAXIS_T preset;
  ASSERT_TRUE(format.GetTracePreset(1, preset));
  EXPECT_EQ(preset, (GRAPHAXIS_T{1, 2, 0, test::kBlue, 6000.0, 0.0}));
  ASSERT_TRUE(format.GetTracePreset(3, preset));
  EXPECT_EQ(preset.LineType, 1u);
  EXPECT_EQ(preset.UpperLimit, 6000.0);
}

// Enter and Escape typed in a page field do not close the dialog.
TEST_F(AxisPageTest, EnterAndEscapeInAPageFieldDoNotClose) {
  Open(1);
  QLineEdit* field = Control<QLineEdit>(Y(0), "1008");
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    EXPECT_TRUE(dialog->isVisible()) << key;
  }
}

}  // namespace
}  // namespace krreport
