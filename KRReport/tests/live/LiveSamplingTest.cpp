// Live sampling from the shared blocks that other programs write (each test
// process has its own IPC namespace, so the blocks here are private).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "KRReport/data/CReportData.h"
#include "KRReport/data/RecordSets.h"
#include "platform/time/Clock.h"
#include "shared/blocks/CSharedFlow.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedDepth.h"
#include "shared/blocks/OSharedPressure.h"
#include "shared/blocks/OSharedWeight.h"

namespace krreport {
namespace {

// The writers create and fill their blocks before OpenLive, so a single TakeLiveSample finds them
// all. The numbers written are all different, so a value that lands in the wrong channel or index
// fails its check.
TEST(LiveSampling, TheAdvanceSetTakesEachBlockIntoItsChannel) {
  korvane::OSharedDepth depth;
  korvane::OSharedWeight weight;
  korvane::OSharedPressure pressure;
  korvane::CSharedUnprocessedKorvane raw;
  ASSERT_TRUE(depth.Create() && weight.Create() && pressure.Create() && raw.Create());
  depth.Write({12.5, 13.5, 4.0, 9.0, 0});
  weight.Write({1500.0, 0});
  pressure.Write({250.0, 0});
  korvane::RawAcquisitionRecord box;
  box.analog[2] = 1.25f;
  box.rate[3] = 60.0;
  raw.Write(box);

  CKRAdvanceData set;
  // Puts the extremes at their starting values, -99999.0 for a maximum, so the checks at the end
  // show which channels widened them.
  set.ResetMinMax();
  set.OpenLive();
  set.TakeLiveSample(777);
  ASSERT_EQ(set.GetSampleCount(), 1);
  EXPECT_EQ(set.GetSampleTime(0), 777u);
  EXPECT_DOUBLE_EQ(set.GetValue(0, kDepth, 1), 13.5);
  EXPECT_DOUBLE_EQ(set.GetValue(0, kSpeed, 0), 4.0);
  EXPECT_DOUBLE_EQ(set.GetValue(0, kTension, 0), 1500.0);
  EXPECT_DOUBLE_EQ(set.GetValue(0, kPressure, 0), 250.0);
  EXPECT_DOUBLE_EQ(set.GetValue(0, kVoltage, 2), 1.25);
  EXPECT_DOUBLE_EQ(set.GetValue(0, kFrequency, 3), 60.0);
  EXPECT_DOUBLE_EQ(set.GetMaximum(kTension, 0), 1500.0);
  EXPECT_DOUBLE_EQ(set.GetMaximum(kVoltage, 2), -99999.0);  // raw channels do not widen the extremes
}

// Block 0 gives the first rate and block 2 the second. Block 2 reads 0.25 throughout, so any other
// second rate in the set comes from how a zero in block 0 is handled.
TEST(LiveSampling, AZeroFlowReadingRepeatsTheLastRateOnceAndMarksTheSecondRate) {
  korvane::CSharedFlow flow0(0), flow2(2);
  ASSERT_TRUE(flow0.Create() && flow2.Create());
  CKRFlowVer3Data set;
  set.ResetMinMax();
  set.OpenLive();
  for (double rate : {5.0, 0.0, 0.0, 2.0}) {
    flow0.Write({rate, 1.0, 0});
    flow2.Write({0.25, 2.0, 0});
    set.TakeLiveSample(1);
  }
  // The readings 5, 0, 0, 2 are kept as 5, 5, 0, 2: one zero is bridged by the last rate, a second
  // in a row is taken as real. The second rate becomes 999.9 on both zeros, the bridged one
  // included.
  const double first[] = {5.0, 5.0, 0.0, 2.0};
  const double second[] = {0.25, 999.9, 999.9, 0.25};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(set.GetValue(i, kFlowRate, 0), first[i]) << i;
    EXPECT_FLOAT_EQ(static_cast<float>(set.GetValue(i, kFlowRate, 1)), static_cast<float>(second[i])) << i;
  }
  // The 999.9 mark counts towards the extremes like a measured rate.
  EXPECT_FLOAT_EQ(static_cast<float>(set.GetMaximum(kFlowRate, 1)), 999.9f);
}

TEST(LiveSampling, TorqueAndRpmChannelsReadTheSamePressureBlocks) {
  korvane::OSharedPressure second(2);
  ASSERT_TRUE(second.Create());
  second.Write({42.0, 0});
  CKRTorqueData set;
  set.OpenLive();
  set.TakeLiveSample(1);
  EXPECT_DOUBLE_EQ(set.GetChannelValue(0, 1), 42.0);
  EXPECT_DOUBLE_EQ(set.GetChannelValue(0, 3), 42.0);
  // Nothing here writes the block behind channels 0 and 2, so only their agreement is checked, not
  // a value.
  EXPECT_DOUBLE_EQ(set.GetChannelValue(0, 0), set.GetChannelValue(0, 2));
}

// Counts lines of the process's memory map, not distinct blocks. Any mapped path containing the
// text counts, so only the difference between two calls means anything.
int KorvaneMappings() {
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);) {
    if (line.find("korvane") != std::string::npos) ++count;
  }
  return count;
}

TEST(LiveSampling, RecordingAgainReplacesTheViewsInsteadOfAddingOnes) {
  CKRAdv4Data set;
  set.OpenLive();
  // The baseline is taken after the first OpenLive, when the set's views already exist; ten more
  // calls must leave the count as it is.
  const int mapped = KorvaneMappings();
  for (int i = 0; i < 10; ++i) set.OpenLive();
  EXPECT_EQ(KorvaneMappings(), mapped);
}

TEST(LiveSampling, TheHolderStampsSamplesFromTheCounter) {
  auto clock = std::make_shared<platform::ManualClock>();
  platform::setClock(clock);
  CReportData holder;
  holder.m_nDataKind = k3Press;
  holder.StartLive();
  EXPECT_EQ(holder.GetSampleCount(), 1);
  EXPECT_EQ(holder.GetActiveSet().GetSampleTime(0), holder.m_ftFirst);
  // With one sample the end is put one 100 ns tick after the start, so the time range is not
  // empty.
  EXPECT_EQ(holder.m_ftLast, holder.m_ftFirst + 1);
  clock->advance(std::chrono::milliseconds(1500));
  holder.TakeLiveSample();
  // 1500 ms are 15,000,000 ticks of 100 ns, counted from the start; the extra tick of the first
  // sample is not carried along.
  EXPECT_EQ(holder.m_ftLast, holder.m_ftFirst + 15000000u);
  EXPECT_EQ(holder.GetActiveSet().GetSampleTime(1), holder.m_ftLast);
  holder.m_nDataKind = kMemVer1;  // no live readers: nothing is taken
  holder.TakeLiveSample();
  EXPECT_EQ(holder.Set(k3Press)->GetSampleCount(), 2);
  // The clock is shared by the whole process, so the manual one is taken out before other tests
  // run.
  platform::setClock(nullptr);
}

}  // namespace
}  // namespace krreport
