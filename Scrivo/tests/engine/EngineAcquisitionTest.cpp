#include <cmath>
#include <cstring>
#include <limits>

#include "EngineFixture.h"
#include "Scrivo/acquisition/AnalogRange.h"
#include "Scrivo/acquisition/CounterAveraging.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"

namespace scrivo::test {
namespace {

using korvane::RawAcquisitionRecord;
constexpr double kPeriod = CounterAveraging::kCounterPeriod;

bool sameBytes(const RawAcquisitionRecord& a, const RawAcquisitionRecord& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(EngineFixture, WithoutABoxTheOperatorIsToldAndTheBoxIsPickedUpWhenItComes) {
  box->loadScript("analog 0 0 0 0x400\n");
  box->unplugFor(std::chrono::milliseconds(300));
  OSharedData engine(services());
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(eventually([&] { return engine.PublishedRecords() == 1; }));
  RawAcquisitionRecord record;
  engine.GetRawRecord(record);
  EXPECT_EQ(record.kind, 21u);
  EXPECT_FLOAT_EQ(record.analog[3], 0x400 * 5.0f / 4096);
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
  ASSERT_TRUE(eventually([&] { return prompter->shown().size() == 2; }));
  engine.Shutdown();
  EXPECT_FALSE(engine.AcquisitionRunning());
  EXPECT_FALSE(engine.RangeSettingRunning());
  EXPECT_TRUE(box->writtenReports().empty());
  EXPECT_FALSE(engine.Start());  // final
}

TEST_F(EngineFixture, ShutdownDuringASilentReadWaitsForTheReadAndLogsNoTimeout) {
  box->loadScript("analog 1 1 1 1\ntimeout\n");
  OSharedData engine(services());
  ASSERT_TRUE(engine.Start());
  ASSERT_TRUE(eventually([&] { return engine.PublishedRecords() == 1 && box->readsServed() == 2; }));
  engine.Shutdown();  // the read in progress ends within its second
  EXPECT_FALSE(engine.AcquisitionRunning());
  EXPECT_FALSE(engine.BoxConnected());
  EXPECT_EQ(events.count("Timeout reading from Korvane"), 0);
  EXPECT_EQ(engine.PublishedRecords(), 1u);
}

TEST_F(EngineFixture, ReportsBecomeTheRecordStampedFromTheCounterAndPublished) {
  box->loadScript(
      "analog 0x800 0x7FF 0xFFF 0xFFF\n"
      "report 0x21 1 2 3 4\n"
      "counter 10 7 0 0xFFFFFFFF\n"
      "counter 10 7 0 1\n");
  OSharedData engine(services());
  engine.CreateBlocks();
  engine.SetAveragingTimes({0.2, 0.04, 1.0, 1.0});  // rings of 3, 1, 19 and 19 periods
  engine.SetRanges({1, 1, 0, 3});
  ASSERT_TRUE(eventually([&] { return !engine.RangeSettingRunning(); }));
  ASSERT_TRUE(engine.RangesWritten());
  ASSERT_TRUE(engine.ConnectBox());

  korvane::CSharedUnprocessedKorvane block;  // another reader of the raw block
  ASSERT_TRUE(block.Create());
  const platform::FileTime base = clock.systemTimeAsFileTime();
  clock.advance(std::chrono::milliseconds(2500));
  clock.setSystemTime(base + 99 * platform::kFileTimeTicksPerSecond);  // the stamp follows the counter

  ASSERT_TRUE(engine.AcquireReport());
  RawAcquisitionRecord record, published;
  engine.GetRawRecord(record);
  block.Read(published);
  EXPECT_TRUE(sameBytes(record, published));
  EXPECT_EQ(record.kind, 21u);
  EXPECT_EQ(record.stamp, base + 25000000);
  EXPECT_FLOAT_EQ(record.analog[0], -5.0f);
  EXPECT_FLOAT_EQ(record.analog[1], static_cast<float>(2047 * 5.0 / 2048));
  EXPECT_FLOAT_EQ(record.analog[2], static_cast<float>(4095 * 5.0 / 4096));
  EXPECT_FLOAT_EQ(record.analog[3], static_cast<float>(-10.0 / 2048));
  EXPECT_EQ(engine.PublishedRecords(), 1u);

  clock.advance(std::chrono::milliseconds(100));
  ASSERT_TRUE(engine.AcquireReport());  // report 0x21: nothing changes, nothing is published
  EXPECT_EQ(engine.PublishedRecords(), 1u);
  block.Read(published);
  EXPECT_TRUE(sameBytes(record, published));

  ASSERT_TRUE(engine.AcquireReport());
  ASSERT_TRUE(engine.AcquireReport());
  engine.GetRawRecord(record);
  block.Read(published);
  EXPECT_TRUE(sameBytes(record, published));
  EXPECT_EQ(engine.PublishedRecords(), 3u);
  EXPECT_EQ(record.stamp, base + 26000000);
  EXPECT_FLOAT_EQ(record.analog[0], -5.0f);  // counter reports leave the analog channels
  const std::uint32_t counts[4] = {10, 7, 0, 1};
  const std::uint32_t totals[4] = {20, 14, 0, 0};  // the last one wrapped past 2^32
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(record.count[i], counts[i]) << i;
    EXPECT_EQ(record.total[i], totals[i]) << i;
  }
  EXPECT_DOUBLE_EQ(record.rate[0], 20 / kPeriod / 3);
  EXPECT_DOUBLE_EQ(record.rate[1], 7 / kPeriod);
  EXPECT_DOUBLE_EQ(record.rate[2], 0.0);
  EXPECT_DOUBLE_EQ(record.rate[3], (4294967295.0 + 1) / kPeriod / 19);
}

TEST_F(EngineFixture, NewAveragingTimesStartAgainFromAnEmptyRing) {
  box->loadScript("counter 19 0 0 0\ncounter 19 0 0 0\ncounter 19 0 0 0\n");
  OSharedData engine(services());
  ASSERT_TRUE(engine.ConnectBox());
  RawAcquisitionRecord record;
  ASSERT_TRUE(engine.AcquireReport());
  ASSERT_TRUE(engine.AcquireReport());
  engine.GetRawRecord(record);
  EXPECT_DOUBLE_EQ(record.rate[0], 2 * 19 / kPeriod / 19);
  engine.SetAveragingTimes({0.2, 1.0, 1.0, 1.0});
  ASSERT_TRUE(engine.AcquireReport());
  engine.GetRawRecord(record);
  EXPECT_DOUBLE_EQ(record.rate[0], 19 / kPeriod / 3);
  EXPECT_EQ(record.total[0], 57u);
}

TEST(EngineAnalog, NonFiniteAnalogValuesAreZeroedBeforePublishing) {
  RawAcquisitionRecord record;
  const float in[4] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()};
  std::memcpy(record.analog, in, sizeof in);
  record.rate[0] = 3.5;
  OSharedData::ZeroNonFiniteAnalog(record);
  EXPECT_EQ(record.analog[0], 0.0f);
  EXPECT_EQ(record.analog[1], 0.0f);
  EXPECT_EQ(record.analog[2], 0.0f);
  EXPECT_EQ(record.analog[3], std::numeric_limits<float>::max());
  EXPECT_EQ(record.rate[0], 3.5);
}

}  // namespace
}  // namespace scrivo::test
