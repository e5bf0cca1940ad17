/*
 * Checks the arithmetic behind acquisition: raw A/D values to volts, counter rates averaged over
 * rings, time stamps and the parsing of range requests. The tests use fixed inputs and a manual
 * clock, so no hardware or real waiting is involved. Expected values are mostly written as
 * formulas, which show the scale or ring length being tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Scrivo/acquisition/AcquisitionTimeBase.h"
#include "Scrivo/acquisition/AnalogRange.h"
#include "Scrivo/acquisition/CounterAveraging.h"
#include "Scrivo/acquisition/RangeRequest.h"
#include "shared/channels/OBasicData.h"

namespace scrivo {
namespace {

TEST(AnalogRange, ConversionOfRawValuesPerRange) {
  struct Case {
    std::uint32_t raw;
    std::uint32_t range;
    double volts;
  };
  // In range 1, 0x800 is 2048 - 4096 = -2048 steps of 5/2048 V, hence -5 V. 0x1800 loses its bit
  // 12 and gives the same result.
  const Case cases[] = {
      {0x800, 1, -5.0},                // bipolar: bit 11 is the sign
      {0x7FF, 1, 2047 * 5.0 / 2048},   // about +4.9976 V
      {0xFFF, 0, 4095 * 5.0 / 4096},   // unipolar 0-5V
      {0xFFF, 3, -10.0 / 2048},        // -1 in +/-10V
      {0x1800, 1, -5.0},               // bits above 12 are dropped in bipolar ranges
      {0x800, 2, 2048 * 10.0 / 4096},  // unipolar 0-10V
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_FLOAT_EQ(ConvertAnalog(c.raw, c.range, RangeFactor(c.range)), static_cast<float>(c.volts));
  }
  EXPECT_DOUBLE_EQ(RangeFactor(0), 5.0 / 4096);
  EXPECT_DOUBLE_EQ(RangeFactor(1), 5.0 / 2048);
  EXPECT_DOUBLE_EQ(RangeFactor(2), 10.0 / 4096);
  EXPECT_DOUBLE_EQ(RangeFactor(3), 10.0 / 2048);
  EXPECT_EQ(RangeCommand(3, 2), 26u);
}

TEST(CounterAveraging, RingLengthsFromAveragingTimes) {
  // The engine's period is one unit in the last place above 0.050176; the
  // descriptors keep a period of their own.
  EXPECT_EQ(CounterAveraging::kCounterPeriod, std::nextafter(0.050176, 1.0));
  EXPECT_EQ(korvane::kCounterPeriodSeconds, 0.050173782015);
  EXPECT_EQ(CounterAveraging::RingLength(0.04), 1);
  EXPECT_EQ(CounterAveraging::RingLength(0.05), 1);
  // 1.0 / 0.050176 is about 19.93, so 19 shows that the fraction is dropped, not rounded.
  EXPECT_EQ(CounterAveraging::RingLength(1.0), 19);
  // Zero, negative and NaN times must still give a ring of one, as an empty ring could not be
  // averaged.
  EXPECT_EQ(CounterAveraging::RingLength(0.0), 1);
  EXPECT_EQ(CounterAveraging::RingLength(-3.0), 1);
  EXPECT_EQ(CounterAveraging::RingLength(std::numeric_limits<double>::quiet_NaN()), 1);
}

TEST(CounterAveraging, RatesAverageOverTheRingWithItsZerosUntilFull) {
  CounterAveraging averaging;
  averaging.SetAveragingTimes({0.2, 0.04, 1.0, 1.0});  // rings of 3, 1, 19, 19
  const double rate = 10 / CounterAveraging::kCounterPeriod;
  auto first = averaging.Step({10, 10, 10, 0xFFFFFFFF});
  // The ring holds 10, 0, 0 after one step, so the rate starts at a third and reaches its full
  // value on the third step.
  EXPECT_DOUBLE_EQ(first[0], rate / 3);
  EXPECT_DOUBLE_EQ(first[1], rate);
  // The largest 32-bit count must be taken as unsigned, not as -1.
  EXPECT_DOUBLE_EQ(first[3], 4294967295.0 / CounterAveraging::kCounterPeriod / 19);
  averaging.Step({10, 10, 10, 0});
  auto third = averaging.Step({10, 10, 10, 0});
  EXPECT_DOUBLE_EQ(third[0], rate);
  auto fourth = averaging.Step({0, 0, 10, 0});
  // The new zero replaces the oldest 10, leaving 10, 10, 0; the ring of one below holds only the
  // latest count.
  EXPECT_NEAR(fourth[0], rate * 2 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(fourth[1], 0.0);
}

TEST(CounterAveraging, NewTimesDiscardTheRingsAndNaNIsRefused) {
  CounterAveraging averaging;
  averaging.SetAveragingTimes({0.1, 0.1, 0.1, 0.1});  // rings of 1
  averaging.Step({5, 5, 5, 5});
  // NaN leaves the first channel at its earlier 0.1, and 1e9 is cut to the maximum. The second
  // channel's 0.2 makes a ring of three.
  averaging.SetAveragingTimes({std::numeric_limits<double>::quiet_NaN(), 0.2, 1e9, 0.1});
  auto times = averaging.AveragingTimes();
  EXPECT_DOUBLE_EQ(times[0], 0.1);
  EXPECT_DOUBLE_EQ(times[2], CounterAveraging::kMaxAveragingTime);
  auto rates = averaging.Step({3, 3, 3, 3});
  EXPECT_DOUBLE_EQ(rates[1], 3 / CounterAveraging::kCounterPeriod / 3);  // a fresh ring of zeros
}

TEST(AcquisitionTimeBase, StampsFromTheCounterAndRefreshesOncePerMinute) {
  platform::ManualClock clock(123456789000ULL);
  AcquisitionTimeBase base(clock);
  EXPECT_EQ(base.Stamp(), 123456789000ULL);
  clock.advance(std::chrono::milliseconds(1500));
  // 1.5 seconds are 15,000,000 units of 100 ns.
  EXPECT_EQ(base.Stamp(), 123456789000ULL + 15000000ULL);
  const double factor = base.Factor();
  EXPECT_DOUBLE_EQ(factor, 1.0);  // 10 MHz counter: one 100-ns unit per tick
  clock.advance(std::chrono::seconds(61));
  base.RefreshFrequencyIfDue();
  EXPECT_DOUBLE_EQ(base.Factor(), 1.0);
  // The base is taken again before the system time jumps, so the jump to 5 must not show in the
  // next stamp. The clock has advanced 1.5 + 61 = 62.5 seconds by then, which is 625,000,000
  // units.
  base.InitTimeBase();
  clock.setSystemTime(5);
  EXPECT_EQ(base.Stamp(), 123456789000ULL + 625000000ULL);  // stamps follow the base, not the clock jump
}

TEST(RangeRequest, MalformedRequestsGiveNothing) {
  std::uint32_t good[3] = {0, 2, 3};
  auto parsed = ParseRangeRequest(good, sizeof good);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->nChannel, 2u);
  EXPECT_EQ(parsed->nRange, 3u);
  // Channel 4 and range 4 are the first values past the valid 0 to 3.
  std::uint32_t badChannel[3] = {0, 4, 0};
  std::uint32_t badRange[3] = {0, 0, 4};
  // Eleven bytes is one short of the three 32-bit words a request needs.
  EXPECT_FALSE(ParseRangeRequest(good, 11));
  EXPECT_FALSE(ParseRangeRequest(badChannel, 12));
  EXPECT_FALSE(ParseRangeRequest(badRange, 12));
  EXPECT_FALSE(ParseRangeRequest(nullptr, 12));
}

}  // namespace
}  // namespace scrivo
