// Zooming with a band, the zoom stack, and the pointer's read-out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphZoom.h"
#include "KRReport/tests/graphdraw/GraphFixture.h"

namespace krreport::test {
namespace {

// Checks band zooming from the movement threshold to undo and redo, then the text and sample index
// derived from a position. One sample per second and round plot sizes keep the arithmetic whole:
// 400 pixels over 4000 s make 10 s a pixel. The zoom test is one sequence on a single graph and
// stack, so each step relies on the state left by the one before.
constexpr FileTime64 kSecond = 10'000'000;

TEST(GraphZoom, ABandOfSixPixelsOrLessDoesNotZoom) {
  struct Case {
    int mode, dx, dy;
    bool moved;
  };
  // Mode 1 judges only the horizontal distance, mode 2 only the vertical, mode 3 accepts either,
  // and mode 0 reports no movement. The sign of the distance does not matter.
  const Case cases[] = {{1, 6, 50, false}, {1, -7, 0, true}, {2, 50, 6, false}, {2, 0, 7, true},
                        {3, 6, 6, false},  {3, 0, -7, true}, {0, 50, 50, false}};
  for (const Case& c : cases)
    EXPECT_EQ(BandMoved(c.mode, {100, 100}, {100 + c.dx, 100 + c.dy}), c.moved)
        << c.mode << "," << c.dx << "," << c.dy;
  EXPECT_EQ(ClampToPlot({5, 900}, {100, 50, 500, 450}), (POINT{100, 450}));
}

TEST(GraphZoom, BandsNarrowTheRangeAndStackForUndoRedoReset) {
  auto data = SyntheticRecording(4001, kSecond);
  auto graph = FourTraceGraph(*data);
  graph->SetTimeRangeFromData();  // 0 .. 4000 s
  graph->m_rcPlot = {100, 50, 500, 450};
  graph->m_axis[0].LowerLimit = 0;
  graph->m_axis[0].UpperLimit = 1000;
  const FileTime64 t0 = data->m_ftFirst;
  CZoomStack stack;

  // The push has to precede the zoom, because it stores the limits that undo will return to.
  stack.PushZoom(*graph);
  // Across, 200..300 in a plot of 100..500 is a quarter to a half of 4000 s. Down, 150..250 in
  // 50..450 is the same share measured from the top, hence 750 and 500.
  ApplyBandZoom(*graph, kZoomBoth, {300, 250}, {200, 150});  // corners in any order
  FileTime64 from = 0, to = 0;
  graph->GetTimeRange(from, to);
  EXPECT_EQ(from, t0 + 1000 * kSecond);
  EXPECT_EQ(to, t0 + 2000 * kSecond);
  EXPECT_DOUBLE_EQ(graph->m_axis[0].UpperLimit, 750.0);
  EXPECT_DOUBLE_EQ(graph->m_axis[0].LowerLimit, 500.0);

  stack.PushZoom(*graph);
  ApplyBandZoom(*graph, kZoomTime, {100, 0}, {300, 0});  // the first half of 1000 .. 2000 s
  graph->GetTimeRange(from, to);
  EXPECT_EQ(to, t0 + 1500 * kSecond);
  EXPECT_FALSE(stack.CanRedo());

  ASSERT_TRUE(stack.OnZoomUndo(*graph));
  graph->GetTimeRange(from, to);
  EXPECT_EQ(to, t0 + 2000 * kSecond);
  ASSERT_TRUE(stack.OnZoomUndo(*graph));
  graph->GetTimeRange(from, to);
  EXPECT_EQ(to, t0 + 4000 * kSecond);
  EXPECT_DOUBLE_EQ(graph->m_axis[0].UpperLimit, 1000.0);
  EXPECT_FALSE(stack.OnZoomUndo(*graph));
  // The range ending at 1500 s was never pushed, so the undo itself has to save it for the second
  // redo to reach.
  ASSERT_TRUE(stack.OnZoomRedo(*graph));
  ASSERT_TRUE(stack.OnZoomRedo(*graph));
  graph->GetTimeRange(from, to);
  EXPECT_EQ(to, t0 + 1500 * kSecond);
  ASSERT_TRUE(stack.OnZoomReset(*graph));
  graph->GetTimeRange(from, to);
  EXPECT_EQ(from, t0);
  EXPECT_EQ(to, t0 + 4000 * kSecond);
}

TEST(GraphZoom, PointerReadoutAndCursorSample) {
  // The read-out contains a clock time, so the zone is pinned and tzset makes the C library pick
  // it up.
  setenv("TZ", "UTC", 1);
  tzset();
  auto data = SyntheticRecording(61, kSecond);
  CGraph graph;
  graph.m_pReportData = data.get();
  graph.SetTimeRangeFromData();
  graph.m_rcPlot = {0, 0, 600, 100};
  EXPECT_EQ(PointerStatusText(graph, 300), " Dec,17  08:00:30 (30 sec.)");
  graph.m_nTimeUnit = 1;
  EXPECT_EQ(PointerStatusText(graph, 300), " Dec,17  08:00:30 (0.50 min.)");
  // A plot of zero width has no time per pixel, and the text comes back empty.
  graph.m_rcPlot = {};
  EXPECT_EQ(PointerStatusText(graph, 300), "");

  CKorvaneData& set = data->GetActiveSet();
  // One tick past sample 30 still gives 30; times outside the recording clamp to the first index,
  // 0, or the last, 60.
  EXPECT_EQ(SampleAtOrBefore(set, data->m_ftFirst + 30 * kSecond + 1), 30);
  EXPECT_EQ(SampleAtOrBefore(set, data->m_ftFirst - 1), 0);
  EXPECT_EQ(SampleAtOrBefore(set, data->m_ftLast + 99), 60);
  auto single = SyntheticRecording(1, kSecond);  // one sample: no step to divide by
  EXPECT_EQ(SampleAtOrBefore(single->GetActiveSet(), single->m_ftFirst), 0);
}

}  // namespace
}  // namespace krreport::test
