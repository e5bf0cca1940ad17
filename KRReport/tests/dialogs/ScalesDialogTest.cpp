// The "Vertical Scale(s)" dialog on a graph of four traces, driven through
// its controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cmath>

#include "KRReport/datatypes/CUserDataType.h"
#include "KRReport/tests/dialogs/DialogTestSupport.h"
#include "KRReport/tests/graphdraw/GraphFixture.h"
#include "KRReport/ui/dialogs/CDlgAddScale.h"
#include "KRReport/ui/dialogs/SpinArrows.h"
#include "KRReport/units/CGraphData.h"
#include "shared/widgets/CColorComboEx.h"
#include "shared/widgets/DialogFields.h"

namespace krreport {
namespace {

using test::Control;

// Opens the scale dialog on a synthetic four-trace graph, works its controls by id and checks the
// graph it edits. Edits reach the graph at once, without OK, so the tests read limits, flags and
// colours straight after each action. The fixture owns the recording, the graph and a counter that
// the dialog's callback raises. The recording is declared before the graph because the graph is
// built from it, and a dialog has to be gone before its graph is replaced.
struct ScalesDialogTest : ::testing::Test {
  std::unique_ptr<CReportData> data = test::SyntheticRecording(600, CGraph::kTicksPerSecond);
  std::unique_ptr<CGraph> graph = test::FourTraceGraph(*data);
  int repaints = 0;

  std::unique_ptr<CDlgAddScale> Open(int slot, bool recording = false) {
    auto dialog = std::make_unique<CDlgAddScale>(*graph, slot, recording, [this] { ++repaints; });
    dialog->show();
    return dialog;
  }
  static QString Text(QWidget& dialog, const char* id) { return Control<QLineEdit>(dialog, id)->text(); }
};

// The fields show "%g"; the shortened text is never read back on its own.
TEST_F(ScalesDialogTest, OpensOnTheClickedScale) {
  // Set before opening, with more digits than the field shows, so the comparison at the end would
  // reveal a limit rewritten from the shortened text.
  graph->m_axis[1].LowerLimit = 0.000123456789;
  const auto before = test::RecordBytes(*graph);
  auto dialog = Open(CGraph::kRightOuter);
  // The list runs left outer, left inner, right outer, right inner, so slot 1 is item 2.
  EXPECT_EQ(Control<QComboBox>(*dialog, "1002")->currentIndex(), 2);
  EXPECT_EQ(Text(*dialog, "1264"), "5000");
  EXPECT_EQ(Text(*dialog, "1263"), "0.000123457");
  // The exact step is (5000 - 0.000123456789) / 10, which "%g" shortens to 500.
  EXPECT_EQ(Text(*dialog, "1265"), "500");
  EXPECT_EQ(Text(*dialog, "1024"), "10");
  const CUserDataTypeCollect& list = graph->GetTraceList();
  EXPECT_EQ(Control<QComboBox>(*dialog, "1001")->currentText().toStdU16String(), list.GetName(1));
  EXPECT_EQ(Control<QLineEdit>(*dialog, "1206")->text().toStdU16String(), list.GetName(1));
  EXPECT_EQ(Control<korvane::CColorComboEx>(*dialog, "1005")->SelectedColor(), test::kBlue);
  EXPECT_TRUE(Control<QCheckBox>(*dialog, "1160")->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(*dialog, "1203")->isVisible());  // not recording
  EXPECT_FALSE(Control<QLabel>(*dialog, "1165")->text().isEmpty());
  dialog->reject();
  EXPECT_EQ(test::RecordBytes(*graph), before);
  // Filling the fields on opening must not count as an edit.
  EXPECT_EQ(repaints, 0);
}

// Upper 100 over lower 0 in 10 divisions gives a step of 10; a step of 25
// then moves the upper limit to 250.
TEST_F(ScalesDialogTest, TypedRangeUpdatesStepAndUpper) {
  auto dialog = Open(CGraph::kLeftOuter);
  // The keys arrive one at a time, so the dialog sees "1", "10" and "100" in turn; the checks look
  // at the state after the last key.
  test::TypeInto(Control<QLineEdit>(*dialog, "1264"), "100");
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 100.0);
  EXPECT_EQ(Text(*dialog, "1265"), "10");
  test::TypeInto(Control<QLineEdit>(*dialog, "1265"), "2.5");
  EXPECT_EQ(Text(*dialog, "1265"), "2.5");  // the field typed in keeps its text
  test::TypeInto(Control<QLineEdit>(*dialog, "1265"), "25");
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 250.0);
  EXPECT_EQ(Text(*dialog, "1264"), "250");
  test::TypeInto(Control<QLineEdit>(*dialog, "1263"), "50");
  EXPECT_EQ(graph->m_axis[0].LowerLimit, 50.0);
  // With the upper limit at 250 the step becomes (250 - 50) / 10 = 20.
  EXPECT_EQ(Text(*dialog, "1265"), "20");
  test::TypeInto(Control<QLineEdit>(*dialog, "1264"), "x");  // not a number: 0
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 0.0);
  EXPECT_GT(repaints, 0);
}

// Texts that are no finite number read as 0, as anything else that is not a
// number; a step whose upper limit would overflow is ignored.
TEST_F(ScalesDialogTest, LimitsAndStepsStayFiniteNumbers) {
  for (const char* field : {"1264", "1263", "1265"}) {
    // 1e308 is itself finite; as a step it would overflow, since ten divisions make 1e309.
    for (const char* typed : {"nan", "1e999", "-1e999", "1e308", "-1e308"}) {
      // A fresh graph for each pair, so one bad text cannot hide behind the result of another. The
      // previous dialog has already ended with its loop pass.
      graph = test::FourTraceGraph(*data);
      auto dialog = Open(CGraph::kLeftOuter);
      test::TypeInto(Control<QLineEdit>(*dialog, field), typed);
      const GRAPHAXIS_T& axis = graph->m_axis[0];
      EXPECT_TRUE(std::isfinite(axis.UpperLimit) && std::isfinite(axis.LowerLimit))
          << field << " " << typed << ": " << axis.LowerLimit << " .. " << axis.UpperLimit;
    }
  }
  graph = test::FourTraceGraph(*data);
  auto dialog = Open(CGraph::kLeftOuter);
  // The text passes through 1e99, a valid number, before the last key makes it overflow; the limit
  // must end at 0 and not keep the earlier value.
  test::TypeInto(Control<QLineEdit>(*dialog, "1264"), "1e999");
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 0.0);
  test::TypeInto(Control<QLineEdit>(*dialog, "1265"), "1e308");  // 1e30 taken, 1e308 would overflow
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 10 * 1e30);
}

TEST_F(ScalesDialogTest, DivisionCountBelowOneIsIgnoredAndLargeOnesCapped) {
  auto dialog = Open(CGraph::kLeftOuter);
  auto* divisions = Control<QLineEdit>(*dialog, "1024");
  test::TypeInto(divisions, "5");
  EXPECT_EQ(graph->m_nYDivisions, 5);
  // The limits stay and the step follows: 2500 over 5 divisions is 500.
  EXPECT_EQ(Text(*dialog, "1265"), "500");
  // Typing first empties the field, so an empty text and a lone "-" must leave the count alone as
  // well.
  for (const char* bad : {"0", "-2", "abc"}) test::TypeInto(divisions, bad);
  EXPECT_EQ(graph->m_nYDivisions, 5);
  test::TypeInto(divisions, "99999");
  // The cap is 1000, applied to the typed 99999 and not refused like the values below one.
  EXPECT_EQ(graph->m_nYDivisions, 1000);
}

// The empty data type hides the scale and its unit, colour and range controls.
TEST_F(ScalesDialogTest, EmptyDataTypeHidesTheScale) {
  auto dialog = Open(CGraph::kLeftOuter);
  // A label of the graph's own, which choosing "None" has to clear; the name field then shows the
  // scale's position instead.
  graph->m_strLabel[0] = u"old";
  ASSERT_EQ(Control<QComboBox>(*dialog, "1001")->itemText(0), "None");  // type id 0
  test::Choose(Control<QComboBox>(*dialog, "1001"), 0);
  EXPECT_EQ(graph->m_axis[0].AxisType, 0u);
  EXPECT_EQ(graph->m_bScaleHidden[0], 1);
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 2500.0);  // the limits stay
  EXPECT_EQ(Text(*dialog, "1206"), "Left Side (outer)");
  EXPECT_TRUE(graph->m_strLabel[0].empty());
  EXPECT_FALSE(Control<QCheckBox>(*dialog, "1160")->isChecked());
  for (const char* id : {"1007", "1005", "1264", "1263", "1265", "1207", "1199"})
    EXPECT_FALSE(Control<QWidget>(*dialog, id)->isVisible()) << id;
  // One choice, one repaint: the fields refreshed along with it must not report edits of their
  // own.
  EXPECT_EQ(repaints, 1);
}

// List items and slots are numbered differently: item 1 is slot 2 and item 2 is slot 1. Each edit
// has to land in the slot of the scale now shown and leave the one shown before untouched.
TEST_F(ScalesDialogTest, SwitchingShowsEachScalesOwnValues) {
  graph->m_strLabel[3] = u"Well temp";
  graph->m_axis[3].Units = 1;
  auto dialog = Open(CGraph::kLeftOuter);
  auto* scales = Control<QComboBox>(*dialog, "1002");
  test::Choose(scales, 3);  // right inner: slot 3
  EXPECT_EQ(Text(*dialog, "1264"), "100");
  EXPECT_EQ(Text(*dialog, "1206"), "Well temp");
  EXPECT_EQ(Control<korvane::CColorComboEx>(*dialog, "1005")->SelectedColor(), test::kMagenta);
  EXPECT_EQ(Control<QComboBox>(*dialog, "1007")->currentIndex(), 1);
  test::Choose(scales, 1);  // left inner: slot 2
  EXPECT_EQ(Text(*dialog, "1264"), "10000");
  EXPECT_EQ(Control<korvane::CColorComboEx>(*dialog, "1005")->SelectedColor(), test::kGreen);
  test::Choose(Control<korvane::CColorComboEx>(*dialog, "1005"), 1);  // red
  // Red sits in the lowest byte of the colour value.
  EXPECT_EQ(graph->m_axis[2].Color, 0x0000FFu);
  EXPECT_EQ(graph->m_axis[3].Color, test::kMagenta);
  Control<QCheckBox>(*dialog, "1160")->click();
  // The box means "visible", so the click that clears it sets the hidden flag.
  EXPECT_EQ(graph->m_bScaleHidden[2], 1);
}

// A unit change does not convert the limits: 5000 stays 5000 in the new unit. Only the shown range
// of the data is converted.
TEST_F(ScalesDialogTest, UnitChangeKeepsTheLimitsAndConvertsTheDataRange) {
  auto dialog = Open(CGraph::kRightOuter);  // pressure
  auto* units = Control<QComboBox>(*dialog, "1007");
  ASSERT_GT(units->count(), 1);
  // Read before the unit changes, so it can serve as the base value for the conversion below.
  const double maxBase = Control<QLabel>(*dialog, "1165")->text().toDouble();
  test::Choose(units, 1);
  EXPECT_EQ(graph->m_axis[1].Units, 1u);
  EXPECT_EQ(graph->m_axis[1].UpperLimit, 5000.0);
  const auto conversion = graph->CreateUnitsForDataType(1);
  // Both numbers come from label texts, which may be rounded, so they are compared within 1e-5 of
  // the base value.
  EXPECT_NEAR(Control<QLabel>(*dialog, "1165")->text().toDouble(), conversion->FromBase(maxBase, 1),
              std::abs(maxBase) * 1e-5);
}

// The upper arrow adds a division on top of every scale; with one division
// left the lower arrow does nothing.
TEST_F(ScalesDialogTest, GridSpinAddsOrRemovesTopDivisions) {
  auto dialog = Open(CGraph::kLeftOuter);
  auto* spin = Control<SpinArrows>(*dialog, "1269");
  // MinusButton is the upper arrow. Each scale keeps its step and gains one: 2500 + 250 = 2750 in
  // slot 0, 100 + 10 = 110 in slot 3.
  spin->MinusButton()->click();
  EXPECT_EQ(graph->m_nYDivisions, 11);
  EXPECT_EQ(graph->m_axis[0].UpperLimit, 2750.0);
  EXPECT_EQ(graph->m_axis[3].UpperLimit, 110.0);
  EXPECT_EQ(Text(*dialog, "1264"), "2750");
  // Set on the graph behind the open dialog, so the arrow has to go by the graph's current count.
  graph->m_nYDivisions = 1;
  const auto before = test::RecordBytes(*graph);
  spin->PlusButton()->click();
  EXPECT_EQ(test::RecordBytes(*graph), before);
}

TEST_F(ScalesDialogTest, AutoAndEditButtonsSwapTheRangeFields) {
  // Bit 0x8 in slot 0 holds the automatic scaling of the whole graph, although the dialog opens on
  // slot 1.
  graph->m_nScaleFlags[0] = 0x8;
  // The automatic scaling box is offered only while recording, hence the true.
  auto dialog = Open(CGraph::kRightOuter, true);
  EXPECT_TRUE(Control<QCheckBox>(*dialog, "1203")->isChecked());
  EXPECT_TRUE(Control<QPushButton>(*dialog, "1207")->isVisible());
  // Under automatic scaling the limit fields give way to the edit button.
  EXPECT_FALSE(Control<QLineEdit>(*dialog, "1264")->isVisible());
  Control<QPushButton>(*dialog, "1207")->click();  // leave automatic range for this scale
  EXPECT_EQ(graph->m_nScaleFlags[1] & 0x8, 0);
  EXPECT_TRUE(Control<QLineEdit>(*dialog, "1264")->isVisible());
  Control<QCheckBox>(*dialog, "1203")->click();  // the graph's automatic scaling
  EXPECT_EQ(graph->m_nScaleFlags[0] & 0x8, 0x8);
  // The automatic range comes from the data, so the field is compared with the graph's limit and
  // not with a fixed number.
  EXPECT_EQ(Text(*dialog, "1264"), korvane::NumberText(graph->m_axis[1].UpperLimit));
}

}  // namespace
}  // namespace krreport
