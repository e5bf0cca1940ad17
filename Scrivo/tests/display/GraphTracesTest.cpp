// The live graph's axis arithmetic, trim, points and pane set-up and feed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Scrivo/channels/ChannelKind.h"
#include "Scrivo/display/GraphPanes.h"
#include "Scrivo/display/GraphTraces.h"

namespace scrivo::live {
namespace {

// FILETIME ticks last 100 ns, so ten million make one second. Sample times below are kStart plus
// whole multiples of this.
constexpr std::uint64_t kSecond = 10'000'000;
constexpr std::uint64_t kStart = 134100000000000000ull;

// Adds one complete sample. The value is set first, then the header with its time, and
// CommitSample closes the two together, which is why history and header counts can be compared one
// to one.
void Commit(GraphTraces& g, double value, std::uint64_t time, std::uint32_t kind = kKindPressure) {
  g.SetCurrentValue(value, kind);
  g.AddHeader({20, time});
  g.CommitSample();
}

// A graph with a single trace, unit 0 and both factors 1, so pressure values reach the axis
// unscaled. The extent of 100 by 18 is what the point tests below count in.
GraphTraces OneTrace(std::uint32_t kind = kKindPressure, int seconds = 60) {
  GraphTraces g;
  g.SetExtent(100, 18);
  g.AddTrace(kind, 0xFF);
  g.SetTraceUnit(kind, 0, 1.0, 1.0);
  g.SetTimeFrame(seconds);
  return g;
}

// The fraction is cut off before rounding: 14.9 becomes 14 and gives 10, while 25.7 becomes 25 and
// gives 30. Negative values mirror the positive ones. 1e12 does not fit an int and has to come out
// as 1000000000.
TEST(GraphScale, RoundToTenRoundsHalvesAwayFromZeroAfterTruncating) {
  const std::pair<double, int> cases[] = {{14.9, 10}, {15, 20}, {-14, -10}, {-15, -20},        {4.99, 0},
                                          {-4.99, 0}, {0, 0},   {25.7, 30}, {1e12, 1000000000}};
  for (auto [value, expected] : cases) EXPECT_EQ(RoundToTen(value), expected) << value;
}

// The factors are 3 and 2. Depth and tension take the first alone (2 x 3 = 6), flow rates take
// both (1 x 3 x 2 = 6), and temperature takes neither but turns 100 into 212 in unit 1. Time and
// the unlisted kind 19 pass through unchanged.
TEST(GraphScale, ConvertValueByKind) {
  struct Case {
    std::uint32_t kind;
    int unit;
    double value, expected;
  } cases[] = {{kKindDepth, 0, 2.0, 6.0},
               {kKindTension2, 0, 2.0, 6.0},
               {kKindTemperature, 1, 100.0, 212.0},
               {kKindTemperature4, 0, 100.0, 100.0},
               {kKindRate, 0, 1.0, 6.0},
               {kKindRate2, 0, 1.0, 6.0},
               {kKindTime, 0, 5.0, 5.0},
               {19, 0, 5.0, 5.0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ConvertValue(c.value, c.kind, c.unit, 3.0, 2.0), c.expected) << c.kind;
}

// The first value sets both ends: 3 + 10 = 13 rounds to 10, and 3 - 10 = -7 rounds to -10. 8 lies
// inside and moves nothing. 25 lies above, so the top becomes 25 + 10 = 35, rounded to 40, while
// the bottom stays.
TEST(GraphTraces, TheAxisStartsTenAroundTheFirstValueAndGrowsWhenAValueLeavesIt) {
  GraphTraces g = OneTrace();
  Commit(g, 3.0, kStart);
  EXPECT_EQ(g.Trace(0).nAxisTop, 10);
  EXPECT_EQ(g.Trace(0).nAxisBottom, -10);
  Commit(g, 8.0, kStart + kSecond);
  EXPECT_EQ(g.Trace(0).nAxisTop, 10);
  Commit(g, 25.0, kStart + 2 * kSecond);
  EXPECT_EQ(g.Trace(0).nAxisTop, 40);
  EXPECT_EQ(g.Trace(0).nAxisBottom, -10);
}

TEST(GraphTraces, UnitFactorsApplyToTheTraceAndAnUnknownKindChangesNothing) {
  GraphTraces g = OneTrace(kKindTemperature);
  g.SetTraceUnit(kKindTemperature, 1, 1.0, 1.0);
  // No trace has the pressure kind here, so these factors must be dropped without touching the
  // temperature trace, whose factor is still 1 at the end.
  g.SetTraceUnit(kKindPressure, 0, 5.0, 5.0);
  Commit(g, 100.0, kStart, kKindTemperature);
  EXPECT_DOUBLE_EQ(g.Trace(0).dDisplayMax, 212.0);
  // The axis is built from the converted value: 212 + 10 = 222 rounds to 220.
  EXPECT_EQ(g.Trace(0).nAxisTop, 220);
  EXPECT_DOUBLE_EQ(g.Trace(0).dFactor, 1.0);
}

TEST(GraphTraces, TheTimeFrameTrimKeepsOneSpanAndTheExtremesOfTheRetainedSamples) {
  GraphTraces g = OneTrace(kKindPressure, 30);
  // Second 0 carries the outlier 500; seconds 1 to 30 carry 2 to 31. Once the outlier is trimmed,
  // the extremes must be worked out again from what is left: 2 from second 1 and 40 from the
  // newest sample.
  for (int s = 0; s < 31; ++s) Commit(g, s == 0 ? 500.0 : 1.0 + s, kStart + s * kSecond);
  EXPECT_EQ(g.Headers().size(), 31u);  // 30 s span exactly: nothing dropped
  Commit(g, 40.0, kStart + 31 * kSecond);
  EXPECT_EQ(g.Headers().size(), 31u);
  EXPECT_EQ(g.Headers().front().ftTime, kStart + kSecond);
  EXPECT_DOUBLE_EQ(g.Trace(0).dMaxSeen, 40.0);  // the 500 went with its sample
  EXPECT_DOUBLE_EQ(g.Trace(0).dMinSeen, 2.0);
  EXPECT_EQ(g.History(0).size(), g.Headers().size());
}

TEST(GraphTraces, ShrinkingTheTimeFrameDropsAtOnceAndWideningBringsNothingBack) {
  GraphTraces g = OneTrace(kKindPressure, 300);
  for (int s = 0; s <= 100; ++s) Commit(g, s, kStart + s * kSecond);
  // The newest sample is at second 100, so seconds 70 to 100 remain, 31 samples. The trim runs
  // inside SetTimeFrame, without waiting for the next commit.
  g.SetTimeFrame(30);
  EXPECT_EQ(g.Headers().size(), 31u);
  g.SetTimeFrame(300);
  EXPECT_EQ(g.Headers().size(), 31u);
}

TEST(GraphTraces, AClockSetForwardLeavesTheNewestAndOneSetBackStartsAfresh) {
  GraphTraces g = OneTrace();
  for (int s = 0; s < 5; ++s) Commit(g, s, kStart + s * kSecond);
  // The jump of an hour exceeds the 60 s frame, so each earlier sample is too old and goes. The
  // newest stays even though it is alone.
  Commit(g, 7.0, kStart + 3600 * kSecond);
  EXPECT_EQ(g.Headers().size(), 1u);
  // A time before the previous sample clears the history instead of being inserted, which keeps
  // header times in ascending order. The lone sample then becomes the time origin, at x 0.
  Commit(g, 9.0, kStart);  // back an hour
  ASSERT_EQ(g.Headers().size(), 1u);
  EXPECT_EQ(g.History(0), std::vector<double>{9.0});
  EXPECT_EQ(g.Points(0).front().x, 0);
}

TEST(GraphTraces, PointsSpanTheExtentAndTakeAtMostExtentHeightPlusOneLevels) {
  GraphTraces g = OneTrace(kKindPressure, 30);
  std::set<int> heights;
  // 37 and 101 share no factor, so the 31 values all differ and lie between 0 and 100. They have
  // to share the 19 heights from 0 to 18.
  for (int s = 0; s <= 30; ++s) Commit(g, (s * 37) % 101, kStart + s * kSecond);
  for (const GraphPoint& p : g.Points(0)) {
    heights.insert(p.y);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 18);
  }
  EXPECT_LE(heights.size(), 19u);
  EXPECT_EQ(g.Points(0).front().x, 0);
  EXPECT_EQ(g.Points(0).back().x, 100);  // one span later: the right edge
  // Four division lines cut the width of 100 into fifths; the two edges get none.
  EXPECT_EQ(g.DivisionXs(), (std::vector<int>{20, 40, 60, 80}));
}

TEST(GraphTraces, AValueThatIsNoNumberLiesOffTheTopAndLeavesTheAxisAlone) {
  GraphTraces g = OneTrace();
  Commit(g, 5.0, kStart);
  const int top = g.Trace(0).nAxisTop;
  const int bottom = g.Trace(0).nAxisBottom;
  Commit(g, std::nan(""), kStart + kSecond);
  Commit(g, 6.0, kStart + 2 * kSecond);
  ASSERT_EQ(g.Points(0).size(), 3u);
  // Smaller y is higher up, so a large negative y puts the point above the visible area. The
  // sample keeps its place in the list, so later points still match their headers.
  EXPECT_LT(g.Points(0)[1].y, -1000);
  EXPECT_GE(g.Points(0)[2].y, 0);
  EXPECT_EQ(g.Trace(0).nAxisTop, top);
  EXPECT_EQ(g.Trace(0).nAxisBottom, bottom);
}

TEST(GraphTraces, SelectionKindAndAxis) {
  GraphTraces g = OneTrace();
  // Both start at 1 so that a call leaving them untouched would fail the check for zero.
  int top = 1, bottom = 1;
  g.GetSelectedTraceAxis(top, bottom);
  EXPECT_EQ(top + bottom, 0);
  EXPECT_EQ(g.GetSelectedTraceKind(), -1);
  Commit(g, 3.0, kStart);
  g.m_nSelectedTrace = 0;
  EXPECT_EQ(g.GetSelectedTraceKind(), kKindPressure);
  g.GetSelectedTraceAxis(top, bottom);
  EXPECT_EQ(top, 10);
  EXPECT_EQ(bottom, -10);
  // Index 3 lies past the single trace. Unlike the unselected state, which gives -1, this throws.
  g.m_nSelectedTrace = 3;
  EXPECT_THROW(g.GetSelectedTraceKind(), std::out_of_range);
}

DATASETTINGS_T Entry(int kind, int graph = 1) {
  DATASETTINGS_T e;
  e.nKind = kind;
  e.bGraph = graph;
  return e;
}

TEST(GraphPanes, DataType5GivesEachPaneOneKindAndNeverGraphsFlows) {
  std::vector<DATASETTINGS_T> entries = {
      Entry(kKindDate, 0),  Entry(kKindTime, 0),   Entry(kKindRate),        Entry(kKindVolume),
      Entry(kKindPressure), Entry(kKindPressure2), Entry(kKindTemperature), Entry(kKindTemperature2)};
  // The pane order is fixed by kind, not by the order of the entries. Rate and volume come earlier
  // in the list and are marked for graphing, yet no pane takes them.
  const int kinds[4] = {kKindPressure, kKindPressure2, kKindTemperature, kKindTemperature2};
  for (int pane = 0; pane < kGraphPanes; ++pane) {
    GraphTraces g;
    SetupPane(g, 5, pane, entries, 60, 100, 18);
    if (pane == 4) {
      EXPECT_FALSE(PaneUsed(5, pane));
      EXPECT_EQ(g.TraceCount(), 0);
      continue;
    }
    ASSERT_EQ(g.TraceCount(), 1) << pane;
    EXPECT_EQ(g.Trace(0).nKind, static_cast<std::uint32_t>(kinds[pane]));
    EXPECT_EQ(g.m_nSelectedTrace, 0);
  }
  EXPECT_TRUE(PaneUsed(10, 4));
  EXPECT_TRUE(PaneTakesKind(10, 4, kKindTach));
}

TEST(GraphPanes, OtherDataTypesPutEveryGraphedChannelInPaneOneWithItsTraceIndex) {
  std::vector<DATASETTINGS_T> entries = {Entry(kKindDate, 0), Entry(kKindTime, 0), Entry(kKindDepth),
                                         Entry(kKindSpeed, 0), Entry(kKindTension)};
  // The time entry is not graphed, but its ftTime is what FeedPane puts in the sample header.
  entries[1].ftTime = kStart;
  GraphTraces g;
  SetupPane(g, 0, 0, entries, 60, 100, 18);
  ASSERT_EQ(g.TraceCount(), 2);
  EXPECT_EQ(g.Trace(0).nKind, static_cast<std::uint32_t>(kKindDepth));
  EXPECT_EQ(g.Trace(1).nKind, static_cast<std::uint32_t>(kKindTension));
  // SetupPane writes the trace index back into the entries, so it must run before FeedPane.
  // Ungraphed speed gets -1 and uses up no index, which leaves tension with 1 rather than 2.
  EXPECT_EQ(entries[2].nTrace, 0);
  EXPECT_EQ(entries[3].nTrace, -1);
  EXPECT_EQ(entries[4].nTrace, 1);
  entries[2].dValue = 12.0;
  entries[3].dValue = 99.0;  // not graphed: reaches no trace
  entries[4].dValue = 40.0;
  FeedPane(g, 0, 0, entries);
  ASSERT_EQ(g.Headers().size(), 1u);
  EXPECT_EQ(g.Headers()[0].ftTime, kStart);
  EXPECT_EQ(g.History(0), std::vector<double>{12.0});
  EXPECT_EQ(g.History(1), std::vector<double>{40.0});
}

TEST(GraphPanes, TimeFrameChoicesAndTheClampOfAStoredTimeFrame) {
  ASSERT_EQ(TimeFrameChoices().size(), 9u);
  EXPECT_STREQ(TimeFrameChoices()[0].text, "30 Sec");
  EXPECT_EQ(TimeFrameChoices()[8].seconds, 3600);
  EXPECT_EQ(TimeFrameChoiceOf(2700), 7);
  EXPECT_EQ(TimeFrameChoiceOf(45), -1);
  EXPECT_EQ(ClampTimeFrame(0), 30);
  // The clamp limits the range but does not snap to a listed choice: 45 stays although
  // TimeFrameChoiceOf finds no entry for it. The largest unsigned value must hit the upper limit,
  // not be taken as a negative number.
  EXPECT_EQ(ClampTimeFrame(45), 45);
  EXPECT_EQ(ClampTimeFrame(0xFFFFFFFFu), 3600);
}

}  // namespace
}  // namespace scrivo::live
