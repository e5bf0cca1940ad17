// Which samples the raw recording writes, the save rate's range, the text
// line rate of a save interval and the text file's columns.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Scrivo/recording/RawWriteDecision.h"
#include "Scrivo/recording/SaveRate.h"
#include "Scrivo/recording/TextColumns.h"
#include "Scrivo/recording/TextLineFormat.h"

namespace scrivo {
namespace {

constexpr std::uint64_t kSecond = 10000000ULL;
// Any large stamp would do. It has to be well above kSecond so that kBase - kSecond stays a valid
// earlier time.
constexpr std::uint64_t kBase = 133000000000000000ULL;

// A record is written when the interval has passed, or earlier when tension has risen by more than
// 200 since the last one written. Exactly 200 is not enough, and a fall does not count.
TEST(RawWriteDecision, IntervalAndTensionRiseDecide) {
  struct Row {
    const char* what;
    int dataType;
    std::uint64_t lastStamp, stamp;
    std::size_t offset;  // the tension field changed, 0 none
    double before, after;
    bool written;
  };
  const double kNone = 0.0;
  // The stamps are subtracted unsigned. A clock set back by one second gives 2^64 - 10,000,000
  // ticks, far above the interval, so recording goes on instead of waiting for the old time to
  // return. A last stamp of 0 makes the first pass write in the same way.
  const Row rows[] = {
      {"first pass: the last-written stamp is 0", 0, 0, kBase, 0, kNone, kNone, true},
      {"interval not yet passed", 0, kBase, kBase + kSecond - 1, 0, kNone, kNone, false},
      {"interval passed exactly", 0, kBase, kBase + kSecond, 0, kNone, kNone, true},
      {"clock set back: unsigned difference is huge", 0, kBase, kBase - kSecond, 0, kNone, kNone, true},
      {"type 0 rise of 200.5 within the interval", 0, kBase, kBase + 1, 32, 1000.0, 1200.5, true},
      {"type 0 rise of exactly 200", 0, kBase, kBase + 1, 32, 1000.0, 1200.0, false},
      {"type 0 fall of 5000", 0, kBase, kBase + 1, 32, 6000.0, 1000.0, false},
      {"type 4 rise (f64 at 32)", 4, kBase, kBase + 1, 32, 0.0, 250.0, true},
      {"type 2 rise (f32 at 24)", 2, kBase, kBase + 1, 24, 0.0, 201.0, true},
      {"type 6 rise (f32 at 24)", 6, kBase, kBase + 1, 24, 0.0, 201.0, true},
      {"type 9 tension 1 rise", 9, kBase, kBase + 1, 24, 0.0, 201.0, true},
      {"type 9 tension 2 rise alone", 9, kBase, kBase + 1, 28, 0.0, 201.0, true},
      {"type 9 tension 2 rise of 200", 9, kBase, kBase + 1, 28, 0.0, 200.0, false},
      {"type 1 goes by the interval alone (24 is a temperature)", 1, kBase, kBase + 1, 24, 0.0, 900.0, false},
      {"type 5 goes by the interval alone", 5, kBase, kBase + 1, 24, 0.0, 900.0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Both records start out alike, so only the stamp and the one field set below can decide the
    // result.
    korvane::SampleRecord last(r.dataType), now(r.dataType);
    last.SetStamp(r.lastStamp);
    now.SetStamp(r.stamp);
    // The tension at offset 32 is a double and those at 24 and 28 are floats, so the setter has to
    // match the offset.
    if (r.offset == 32) {
      last.SetF64(32, r.before);
      now.SetF64(32, r.after);
    } else if (r.offset != 0) {
      last.SetF32(r.offset, static_cast<float>(r.before));
      now.SetF32(r.offset, static_cast<float>(r.after));
    }
    EXPECT_EQ(ShouldWriteRecord(now, last, kSecond), r.written);
  }
}

TEST(SaveRate, RefusesRatesThatAreNotFinitePositiveAndClampsTheRest) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_DOUBLE_EQ(*SaveIntervalOfRate(4.0), 0.25);
  EXPECT_DOUBLE_EQ(*SaveIntervalOfRate(1.0), 1.0);
  // Rate and interval are reciprocal, so the limits swap over: a huge rate ends at the shortest
  // interval and a tiny one at the longest.
  EXPECT_DOUBLE_EQ(*SaveIntervalOfRate(1e9), kShortestSaveInterval);
  EXPECT_DOUBLE_EQ(*SaveIntervalOfRate(1e-9), kLongestSaveInterval);
  for (double refused : {0.0, -1.0, -0.0, nan, inf, -inf})
    EXPECT_FALSE(SaveIntervalOfRate(refused)) << refused;
  // A damaged settings file: the default interval, or the value clamped.
  for (double stored : {0.0, -2.0, nan, inf}) EXPECT_DOUBLE_EQ(SaneSaveInterval(stored), 1.0) << stored;
  // A stored interval that is positive but too small is clamped, not replaced by the default of 1
  // second.
  EXPECT_DOUBLE_EQ(SaneSaveInterval(1e-6), kShortestSaveInterval);
  // 0.25 s times 10,000,000 ticks a second is 2,500,000.
  EXPECT_EQ(SaveIntervalTicks(0.25), 2500000u);
  EXPECT_DOUBLE_EQ(SaveRateOf(0.5), 2.0);
}

TEST(TextPeriod, LinesPerSecondFollowTheSaveInterval) {
  struct Row {
    double interval;
    int ms;
    float step;
  };
  // Intervals fall into bands: 0.3 shares 500 ms with 0.5, and 0.15 shares 200 ms with 0.2, while
  // 0.125 already gets 100 ms. Saving every 0.02 s still gives ten lines a second, and every 2 s
  // still gives one. The step is the period in seconds, except that one line a second has step 0.
  const Row rows[] = {{2.0, 1000, 0.0f}, {1.0, 1000, 0.0f},  {0.5, 500, 0.5f},
                      {0.3, 500, 0.5f},  {0.25, 250, 0.25f}, {0.2, 200, 0.2f},
                      {0.15, 200, 0.2f}, {0.125, 100, 0.1f}, {0.02, 100, 0.1f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.interval);
    const TextPeriod p = TextPeriodFor(r.interval);
    EXPECT_EQ(p.milliseconds, r.ms);
    EXPECT_FLOAT_EQ(p.step, r.step);
  }
}

TEST(TextColumns, ElapsedTimeAndTheDateColumnExcludeEachOther) {
  // The two flags are the elapsed time box before and after the user's change. Whether it changed
  // decides if the box or the date column has the last word.
  struct Row {
    const char* what;
    std::vector<std::uint32_t> checked;
    bool before, after;
    std::vector<std::uint32_t> columns;
    bool elapsed;
  };
  // Column 0 is the date and column 1 the time. In the last row {5, 1, 3} becomes {1, 5, 3}: the
  // time moves to the front, and 5 and 3 keep their order.
  const Row rows[] = {
      {"date checked, box unchanged: real time", {0, 1, 2}, false, false, {0, 1, 2}, false},
      {"date unchecked, box unchanged (off): elapsed", {1, 2, 4}, false, false, {1, 2, 4}, true},
      {"date checked and box ticked: elapsed, no date", {0, 1, 2}, false, true, {1, 2}, true},
      {"box unticked without date: date all the same", {2, 5}, true, false, {0, 1, 2, 5}, false},
      {"time always follows; kinds kept in row order", {5, 1, 3}, true, true, {1, 5, 3}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const TextColumnChoice c = RebuildTextColumns(r.checked, r.before, r.after);
    EXPECT_EQ(c.columns, r.columns);
    EXPECT_EQ(c.elapsedTime, r.elapsed);
  }
  // Copied into a vector so that it can be compared with the list written out below.
  const auto offered = OfferedTextColumns(9);
  EXPECT_EQ(std::vector<std::uint32_t>(offered.begin(), offered.end()),
            (std::vector<std::uint32_t>{0, 1, 4, 18}));
  // Only the number of columns is compared for type 11, which must equal that of type 0.
  EXPECT_EQ(OfferedTextColumns(11).size(), OfferedTextColumns(0).size());
}

}  // namespace
}  // namespace scrivo
