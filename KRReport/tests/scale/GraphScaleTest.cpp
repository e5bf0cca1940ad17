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
