/*
 * Runs the poller against a real shared block: the fixture writes records through its own block
 * object and the channel reads them through another. The first test calls PollOnce directly, so
 * each expected value follows from the record just published; the second lets the thread run and
 * waits for the value to arrive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "Ringmar/CCLPoller.h"
#include "testsupport/Within.h"

namespace ringmar {
namespace {

class PollerFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(block.Create()); }
  void Publish(float ch1, float ch2, float ch3, float ch4) {
    korvane::RawAcquisitionRecord record;
    record.kind = korvane::kRawAcquisitionRecordKind;
    record.analog[0] = ch1;
    record.analog[1] = ch2;
    record.analog[2] = ch3;
    record.analog[3] = ch4;
    block.Write(record);
  }
  korvane::CSharedUnprocessedKorvane block;
};

TEST_F(PollerFixture, ReadsTheChosenChannelWithZeroAndGain) {
  Publish(0.5f, 1.0f, 2.5f, -4.0f);
  CCLChannel channel;
  ASSERT_TRUE(channel.Open());
  CCLPoller poller(channel);
  poller.PollOnce();
  EXPECT_DOUBLE_EQ(poller.RawValue(), 2.5);  // channel 3 by default
  EXPECT_DOUBLE_EQ(poller.NeedleValue(), 2.5);

  poller.ZeroAtCurrent();
  poller.SetGain(2.0);
  Publish(0.5f, 1.0f, 3.0f, -4.0f);
  poller.PollOnce();
  // The zero is now 2.5, so the needle shows 2 * (3.0 - 2.5).
  EXPECT_DOUBLE_EQ(poller.NeedleValue(), 1.0);

  EXPECT_TRUE(channel.SetChannel(4));
  EXPECT_FALSE(channel.SetChannel(5));
  EXPECT_FALSE(channel.SetChannel(0));
  // The refused 5 and 0 left channel 4 selected, so this read takes -4.0.
  poller.PollOnce();
  EXPECT_EQ(channel.Channel(), 4);
  EXPECT_DOUBLE_EQ(poller.NeedleValue(), 2.0 * (-4.0 - 2.5));
}

TEST_F(PollerFixture, ThreadFollowsTheBlockAndStops) {
  CCLChannel channel(1);
  ASSERT_TRUE(channel.Open());
  CCLPoller poller(channel);
  std::atomic<int> frames{0};
  // The callback runs on the polling thread, hence the atomic counter. It holds frames by
  // reference, and frames is destroyed before poller, so the Stop below must come first.
  poller.Start([&] { ++frames; });
  Publish(1.25f, 0, 0, 0);
  EXPECT_TRUE(korvane::test::within(std::chrono::seconds(5), [&] { return poller.NeedleValue() == 1.25; }));
  poller.Stop();
  const int after = frames.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(frames.load(), after);
  EXPECT_GT(after, 0);
}

}  // namespace
}  // namespace ringmar
