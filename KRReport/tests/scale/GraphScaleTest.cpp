// A graph's own scaling: the scales kept covering live data, and the limits
// the axis pages propose for a trace.
#include <gtest/gtest.h>

#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphFormat.h"
#include "KRReport/tests/graphdraw/GraphFixture.h"

namespace krreport::test {
namespace {

TEST(GraphScale, UpdateAutoScaleCoversTheDataFromAFixedBottom) {
  auto data = SyntheticRecording(3600, 10'000'000);
  auto graph = FourTraceGraph(*data);
  graph->m_axis[0].UpperLimit = 1000;  // tension reaches about 2140
  graph->m_axis[3] = GRAPHAXIS_T{};
  graph->m_axis[3].UpperLimit = 0;

  graph->m_nScaleFlags[0] = 4;  // without the live flag nothing moves
  const auto before = graph->m_axis;
  graph->UpdateAutoScale();
  EXPECT_EQ(graph->m_axis[0].UpperLimit, before[0].UpperLimit);

  graph->m_nScaleFlags[0] = 12;
  graph->UpdateAutoScale();
  double tension = 0;
  graph->GetTraceMaximum(graph->m_axis[0].AxisType, tension);
  EXPECT_DOUBLE_EQ(graph->m_axis[0].LowerLimit, 0.0);
  EXPECT_GE(graph->m_axis[0].UpperLimit, tension);
  EXPECT_DOUBLE_EQ(graph->m_axis[0].UpperLimit, 5000.0);  // 10 divisions of 500
  EXPECT_DOUBLE_EQ(graph->m_axis[1].UpperLimit, 5000.0);  // already covering: kept
  EXPECT_EQ(graph->m_nYDivisions, 10);
  EXPECT_DOUBLE_EQ(graph->m_axis[3].UpperLimit, 0.0);  // no trace, no range: stays 0 .. 0
  EXPECT_DOUBLE_EQ(graph->m_axis[3].LowerLimit, 0.0);
}

// Slots without data of their own: no trace, or a trace computed from several
// channels (summed rate and volume, bottom-hole pressure).
TEST(GraphScale, UpdateAutoScaleKeepsTheRangeOfASlotWithoutChannelData) {
  struct Case {
    const char* what;
    std::uint32_t code;
    double lower, upper;          // before
    double wantLower, wantUpper;  // after
  };
  const Case cases[] = {
      {"a new slot", 0, 0, 500, 0, 500},
      {"no trace and no range", 0, 0, 0, 0, 0},
      {"an empty slot of another span", 0, 0, 1234, 0, 1234},
      {"summed flow rate", 22, 0, 500, 0, 500},
      {"summed volume", 23, 0, 80, 0, 80},
      {"bottom-hole pressure", 24, 0, 7500, 0, 7500},
      {"a computed trace is snapped from the bottom", 24, 1000, 6000, 0, 5000},
  };
  auto data = SyntheticRecording(600, 10'000'000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto graph = FourTraceGraph(*data);
    graph->m_nScaleFlags[0] = 12;
    for (int slot : {CGraph::kRightInner, CGraph::kRightOuter}) {
      graph->m_axis[slot].AxisType = c.code;
      graph->m_axis[slot].LowerLimit = c.lower;
      graph->m_axis[slot].UpperLimit = c.upper;
    }
    graph->UpdateAutoScale();
    EXPECT_EQ(graph->m_nYDivisions, 10);
    for (int slot : {CGraph::kRightInner, CGraph::kRightOuter}) {
      EXPECT_DOUBLE_EQ(graph->m_axis[slot].LowerLimit, c.wantLower) << slot;
      EXPECT_DOUBLE_EQ(graph->m_axis[slot].UpperLimit, c.wantUpper) << slot;
    }
  }
}

// A slot that needs more divisions raises the count, and a slot without data
// keeps its step over the new count.
TEST(GraphScale, UpdateAutoScaleGivesAnEmptySlotTheCountAnotherSlotNeeds) {
  auto data = SyntheticRecording(300, 10'000'000);  // tension up to about 1720
  auto graph = FourTraceGraph(*data);
  graph->m_nScaleFlags[0] = 12;
  graph->m_axis[0].UpperLimit = 1000;  // step 100: 0 .. 1800 needs 18 divisions
  graph->m_axis[3].AxisType = 0;       // 0 .. 100, step 10
  graph->UpdateAutoScale();
  double tension = 0;
  graph->GetTraceMaximum(graph->m_axis[0].AxisType, tension);
  ASSERT_GT(tension, 1700);
  ASSERT_LT(tension, 1800);
  EXPECT_EQ(graph->m_nYDivisions, 18);
  EXPECT_DOUBLE_EQ(graph->m_axis[0].UpperLimit, 1800.0);
  EXPECT_DOUBLE_EQ(graph->m_axis[3].LowerLimit, 0.0);
  EXPECT_DOUBLE_EQ(graph->m_axis[3].UpperLimit, 180.0);
}

TEST(GraphScale, AutoScaleTraceFromDataOrPresets) {
  auto data = SyntheticRecording(3600, 10'000'000);
  auto graph = FourTraceGraph(*data);
  GraphFormatSettings format;
  format.YDivisions = 8;
  format.YUseMinMax = 1;  // left from the data
  format.YAutoScale = 3;
  format.TracePresetLimits = [](std::uint32_t, double& min, double& max, std::int32_t& units) {
    min = -13;
    max = 377;
    units = 2;
    return true;
  };
  SetCurrentGraphFormat(format);
  std::int32_t divisions = 5, units = 0;
  double min = 0, max = 0;
  graph->AutoScaleTrace(0, 4, divisions, min, max, units);  // the division-link side
  EXPECT_EQ(divisions, 6);                                  // at most 8 of a nice step
  EXPECT_DOUBLE_EQ(min, 1000.0);                            // tension runs about 1006 .. 2140
  EXPECT_DOUBLE_EQ(max, 2200.0);
  divisions = 5;
  graph->AutoScaleTrace(1, 1, divisions, min, max, units);  // exactly 5, from the preset
  EXPECT_EQ(units, 2);
  EXPECT_DOUBLE_EQ(min, -100.0);
  EXPECT_DOUBLE_EQ(max, 400.0);
  SetCurrentGraphFormat({});
}

}  // namespace
}  // namespace krreport::test
