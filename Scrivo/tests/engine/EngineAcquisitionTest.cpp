/*
 * Runs the acquisition engine against a scripted box, from the incoming report to the published
 * raw record. Some tests start the whole engine with its threads and poll with eventually until a
 * state is reached; others call the acquisition steps one at a time on the test's own thread, so
 * each report can be checked before the next. A report is converted into the raw record, counter
 * reports also pass through the averaging rings, and the result goes to the shared block.
 * Connecting has to come before the first report is acquired.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include "EngineFixture.h"
#include "Scrivo/acquisition/AnalogRange.h"
#include "Scrivo/acquisition/CounterAveraging.h"
#include "Scrivo/acquisition/RangeSetter.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"

namespace scrivo::test {
namespace {

using korvane::RawAcquisitionRecord;
// Expected rates are the counts held in the ring, divided by this period and by the ring length.
constexpr double kPeriod = CounterAveraging::kCounterPeriod;

// Compares the whole record bit for bit, padding included, so it suits a record and its copy
// rather than two records filled separately.
bool sameBytes(const RawAcquisitionRecord& a, const RawAcquisitionRecord& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(EngineFixture, WithoutABoxTheOperatorIsToldAndTheBoxIsPickedUpWhenItComes) {
  box->loadScript("analog 0 0 0 0x400\n");
  // Far longer than the test runs, so the box comes back through replug and not by itself.
  box->unplugFor(std::chrono::minutes(10));
  OSharedData engine(services());
  ASSERT_TRUE(engine.Start());
  // The box comes once the operator has been told, however late the first open ran.
  ASSERT_TRUE(eventually([&] { return prompter->shown().size() == 1; }));
  box->replug();
  ASSERT_TRUE(eventually([&] { return engine.PublishedRecords() == 1; }));
  RawAcquisitionRecord record;
  engine.GetRawRecord(record);
  const RawValues values = valuesOf(record);
  EXPECT_EQ(values.kind, 21u);
  // 0x400 is 1024, and 1024 x 5 / 4096 = 1.25.
  EXPECT_FLOAT_EQ(values.analog[3], 0x400 * 5.0f / 4096);
  // Once only: the range writer finds the box open by then.
  ASSERT_EQ(prompter->shown().size(), 1u);
  EXPECT_EQ(prompter->shown()[0].text, "Korvane box not connected.  Please connect when ready");
  EXPECT_EQ(prompter->shown()[0].style, platform::mb::OK);
  engine.Shutdown();
  EXPECT_FALSE(engine.AcquisitionRunning());
  EXPECT_FALSE(engine.RangeSettingRunning());
}

TEST_F(EngineFixture, ShutdownWhileWaitingForTheBoxEndsEveryThread) {
  box->unplugFor(std::chrono::minutes(10));
  OSharedData engine(services());
  engine.SetRanges({1, 1, 1, 1});  // a writer waiting for the box too
  ASSERT_TRUE(engine.Start());
  // One prompt comes from the acquisition and one from the range writer. Waiting for both makes
  // sure that Shutdown meets two waiting threads.
  ASSERT_TRUE(eventually([&] { return prompter->shown().size() == 2; }));
  engine.Shutdown();
  EXPECT_FALSE(engine.AcquisitionRunning());
  EXPECT_FALSE(engine.RangeSettingRunning());
  // The ranges were requested but the box never opened, so nothing may have been sent to it.
  EXPECT_TRUE(box->writtenReports().empty());
  EXPECT_FALSE(engine.Start());  // final
}

TEST_F(EngineFixture, ShutdownDuringASilentReadWaitsForTheReadAndLogsNoTimeout) {
  box->loadScript("analog 1 1 1 1\ntimeout\n");
  OSharedData engine(services());
  ASSERT_TRUE(engine.Start());
  // The second read is the silent one. Shutting down before it has begun would not test the wait.
  ASSERT_TRUE(eventually([&] { return engine.PublishedRecords() == 1 && box->readsServed() == 2; }));
  engine.Shutdown();  // the read in progress ends within its second
  EXPECT_FALSE(engine.AcquisitionRunning());
  EXPECT_FALSE(engine.BoxConnected());
  EXPECT_EQ(events.count("Timeout reading from Korvane"), 0);
  EXPECT_EQ(engine.PublishedRecords(), 1u);
}

TEST_F(StepsFixture, ReportsBecomeTheRecordStampedFromTheCounterAndPublished) {
  box->loadScript(
      "analog 0x800 0x7FF 0xFFF 0xFFF\n"
      "report 0x21 1 2 3 4\n"
      "counter 10 7 0 0xFFFFFFFF\n"
      "counter 10 7 0 1\n");
  steps.CreateRawBlock();
  steps.Averaging().SetAveragingTimes({0.2, 0.04, 1.0, 1.0});  // rings of 3, 1, 19 and 19 periods
  RangeSetter setter(ranges, events.sink(), &backend, std::chrono::milliseconds(5000));
  const std::uint32_t newRanges[4] = {1, 1, 0, 3};
  for (int i = 0; i < 4; ++i) ranges.Store(i, newRanges[i], false);
  setter.Start();
  // The setter works on its own thread. It must be done before the first report is acquired,
  // because the conversion of the analog values depends on the ranges.
  ASSERT_TRUE(eventually([&] { return !setter.Running(); }));
  ASSERT_TRUE(setter.RangesWritten());
  ASSERT_TRUE(steps.ConnectBox());

  korvane::CSharedUnprocessedKorvane block;  // another reader of the raw block
  ASSERT_TRUE(block.Create());
  const platform::FileTime base = clock.systemTimeAsFileTime();
  clock.advance(std::chrono::milliseconds(2500));
  // The counter moves 2.5 s while the system clock leaps 99 s. The stamp must be base plus
  // 25000000 ticks, so setting the clock during a run does not shift the records.
  clock.setSystemTime(base + 99 * platform::kFileTimeTicksPerSecond);  // the stamp follows the counter

  ASSERT_TRUE(steps.AcquireReport());
  RawAcquisitionRecord record, published;
  steps.GetRawRecord(record);
  block.Read(published);
  EXPECT_TRUE(sameBytes(record, published));
  RawValues values = valuesOf(record);
  EXPECT_EQ(values.kind, 21u);
  EXPECT_EQ(values.stamp, base + 25000000);
  // In ranges 1 and 3 the 12 bits are signed: 0x800 is -2048, giving -2048 x 5 / 2048 = -5, and
  // 0xFFF is -1, giving -10 / 2048. In range 0 the same 0xFFF is unsigned and gives 4095 x 5 /
  // 4096.
  EXPECT_FLOAT_EQ(values.analog[0], -5.0f);
  EXPECT_FLOAT_EQ(values.analog[1], static_cast<float>(2047 * 5.0 / 2048));
  EXPECT_FLOAT_EQ(values.analog[2], static_cast<float>(4095 * 5.0 / 4096));
  EXPECT_FLOAT_EQ(values.analog[3], static_cast<float>(-10.0 / 2048));
  EXPECT_EQ(steps.PublishedRecords(), 1u);

  clock.advance(std::chrono::milliseconds(100));
  ASSERT_TRUE(steps.AcquireReport());  // report 0x21: nothing changes, nothing is published
  EXPECT_EQ(steps.PublishedRecords(), 1u);
  block.Read(published);
  EXPECT_TRUE(sameBytes(record, published));

  ASSERT_TRUE(steps.AcquireReport());
  ASSERT_TRUE(steps.AcquireReport());
  steps.GetRawRecord(record);
  block.Read(published);
  EXPECT_TRUE(sameBytes(record, published));
  EXPECT_EQ(steps.PublishedRecords(), 3u);
  values = valuesOf(record);
  EXPECT_EQ(values.stamp, base + 26000000);
  EXPECT_FLOAT_EQ(values.analog[0], -5.0f);  // counter reports leave the analog channels
  const std::array<std::uint32_t, 4> counts = {10, 7, 0, 1};
  const std::array<std::uint32_t, 4> totals = {20, 14, 0, 0};  // the last one wrapped past 2^32
  EXPECT_EQ(values.count, counts);
  EXPECT_EQ(values.total, totals);
  // Two reports are in the ring of three, yet the sum 10 + 10 is divided by 3: unfilled places
  // count as zero. The ring of one holds just the latest 7.
  EXPECT_DOUBLE_EQ(values.rate[0], 20 / kPeriod / 3);
  EXPECT_DOUBLE_EQ(values.rate[1], 7 / kPeriod);
  EXPECT_DOUBLE_EQ(values.rate[2], 0.0);
  // The rate adds up the full 4294967296 counts, although the 32-bit total of the same channel has
  // wrapped to 0.
  EXPECT_DOUBLE_EQ(values.rate[3], (4294967295.0 + 1) / kPeriod / 19);
}

TEST_F(StepsFixture, NewAveragingTimesStartAgainFromAnEmptyRing) {
  box->loadScript("counter 19 0 0 0\ncounter 19 0 0 0\ncounter 19 0 0 0\n");
  ASSERT_TRUE(steps.ConnectBox());
  RawAcquisitionRecord record;
  ASSERT_TRUE(steps.AcquireReport());
  ASSERT_TRUE(steps.AcquireReport());
  steps.GetRawRecord(record);
  EXPECT_DOUBLE_EQ(valuesOf(record).rate[0], 2 * 19 / kPeriod / 19);
  // Changing the times empties the ring but not the totals. The next rate holds one report of 19
  // over three places, while the total goes on to 3 x 19 = 57.
  steps.Averaging().SetAveragingTimes({0.2, 1.0, 1.0, 1.0});
  ASSERT_TRUE(steps.AcquireReport());
  steps.GetRawRecord(record);
  const RawValues values = valuesOf(record);
  EXPECT_DOUBLE_EQ(values.rate[0], 19 / kPeriod / 3);
  EXPECT_EQ(values.total[0], 57u);
}

// NaN and both infinities become 0, but the largest float is finite and stays. The rate is there
// to show that fields other than the analog ones are left alone.
TEST(EngineAnalog, NonFiniteAnalogValuesAreZeroedBeforePublishing) {
  RawAcquisitionRecord record;
  const float in[4] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()};
  std::memcpy(record.analog, in, sizeof in);
  record.rate[0] = 3.5;
  AcquisitionSteps::ZeroNonFiniteAnalog(record);
  const RawValues values = valuesOf(record);
  EXPECT_EQ(values.analog, (std::array<float, 4>{0.0f, 0.0f, 0.0f, std::numeric_limits<float>::max()}));
  EXPECT_EQ(values.rate[0], 3.5);
}

}  // namespace
}  // namespace scrivo::test
