#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Scrivo/devices/OFlowDevice.h"
#include "Scrivo/tests/devices/DeviceFixture.h"
#include "shared/calibration/CCalibFlow.h"

namespace scrivo {
namespace {

using test::CalibrationPath;
using test::FakeRawBlocks;

struct FlowCase {
  const char* name;
  std::int32_t mode;
  std::int32_t rateChannel;
  std::int32_t volumeChannel;
  std::uint32_t totalAtLoad;  // of the volume channel's counter
  std::uint32_t totalNow;
  float volts;       // of the rate channel (mode 0)
  double countRate;  // of the volume channel's counter (mode 1)
  double rate;       // m3/s
  double volume;     // m3
};

// Mode 0: 0 to 1 m3/s over 0 to 4 V (0.25 m3/s per V), 0.5 m3 a pulse.
// Mode 1: 10 m3 over 4 pulses, 2.5 m3 a pulse.
std::string WriteFlowFile(const FlowCase& c) {
  korvane::CCalibFlow calib;
  calib.m_nSignalMode = c.mode;
  calib.m_nRateChannel = c.rateChannel;
  calib.m_nVolumeChannel = c.volumeChannel;
  calib.m_Analog = {0.0, 0.0, 4.0, 1.0, korvane::CVolume::kCubicMetre, korvane::CElapsedTime::kSec, 0.5};
  calib.m_Pulse = {10.0, 4.0, korvane::CVolume::kCubicMetre, korvane::CElapsedTime::kSec, 1.0};
  const std::string path = CalibrationPath(std::string("flow ") + c.name + ".cal");
  EXPECT_TRUE(calib.WriteFactoryCalFile(path));
  return path;
}

void SetCounter(FakeRawBlocks& raw, int channel, std::uint32_t total, double countRate) {
  raw.RecordOf(channel).total[FakeRawBlocks::IndexOf(channel)] = total;
  raw.RecordOf(channel).rate[FakeRawBlocks::IndexOf(channel)] = countRate;
}

TEST(FlowDevice, RateAndVolumeFromBothBoxes) {
  const std::vector<FlowCase> cases = {
      // 2 V x 0.25 = 0.5 m3/s; 4 pulses of the second box's counter 2 x 0.5 = 2 m3.
      {"analog rate, second box volume", 0, 1, 6, 100, 104, 2.0f, 0.0, 0.5, 2.0},
      // The total wrapped: 2^32 - 6 at load, 5 now: 11 pulses x 0.5.
      {"total wraps", 0, 3, 2, 4294967290u, 5, 1.0f, 0.0, 0.25, 5.5},
      // Counter rate 3/s x 2.5 = 7.5 m3/s; 2 pulses x 2.5 = 5 m3; the rate channel is not read.
      {"counter rate", 1, 4, 6, 7, 9, 3.5f, 3.0, 7.5, 5.0},
  };
  for (const FlowCase& c : cases) {
    FakeRawBlocks raw;
    SetCounter(raw, c.volumeChannel, c.totalAtLoad, c.countRate);
    raw.Publish();
    OFlowDevice device;
    device.m_strCalFile = WriteFlowFile(c);
    EXPECT_TRUE(device.LoadCalibration()) << c.name;
    SetCounter(raw, c.volumeChannel, c.totalNow, c.countRate);
    raw.RecordOf(c.rateChannel).analog[FakeRawBlocks::IndexOf(c.rateChannel)] = c.volts;
    raw.Publish();
    double rate = -1.0;
    double volume = -1.0;
    device.GetRateAndVolume(rate, volume);
    EXPECT_DOUBLE_EQ(rate, c.rate) << c.name;
    EXPECT_DOUBLE_EQ(volume, c.volume) << c.name;
    EXPECT_EQ(device.GetValue(), 0.0) << c.name;

    device.ResetTotal();
    device.GetRateAndVolume(rate, volume);
    EXPECT_EQ(volume, 0.0) << c.name << ": the volume restarts at the reset";
  }
}

TEST(FlowDevice, LoadLogsTheFileAndRestartsTheVolume) {
  FakeRawBlocks raw;
  const FlowCase c{"reload", 1, 1, 2, 10, 0, 0.0f, 0.0, 0.0, 0.0};
  std::vector<std::string> events;
  OFlowDevice device([&](const std::string& line) { events.push_back(line); });
  device.m_strCalFile = WriteFlowFile(c);
  SetCounter(raw, 2, 10, 0.0);
  raw.Publish();
  device.LoadCalibration();
  SetCounter(raw, 2, 30, 0.0);
  raw.Publish();
  double rate = 0.0;
  double volume = 0.0;
  device.GetRateAndVolume(rate, volume);
  EXPECT_DOUBLE_EQ(volume, 50.0);
  device.LoadCalibration();
  device.GetRateAndVolume(rate, volume);
  EXPECT_EQ(volume, 0.0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "Read Calib Template:" + device.m_strCalFile);
}

// What a sample uses is worked out when the calibration is read: a reload
// that moves the channels to the second box and changes the mode is seen by
// the next sample, and a mode other than 0 and 1 leaves the rate alone.
TEST(FlowDevice, TheNextSampleSeesAReloadedCalibration) {
  FakeRawBlocks raw;
  SetCounter(raw, 2, 10, 3.0);
  SetCounter(raw, 6, 40, 0.0);
  raw.RecordOf(1).analog[0] = 9.0f;
  raw.RecordOf(5).analog[0] = 2.0f;
  raw.Publish();
  OFlowDevice device;
  device.m_strCalFile = WriteFlowFile({"counter on the first box", 1, 1, 2, 0, 0, 0.0f, 0.0, 0.0, 0.0});
  device.LoadCalibration();
  SetCounter(raw, 2, 14, 3.0);
  raw.Publish();
  double rate = -1.0;
  double volume = -1.0;
  device.GetRateAndVolume(rate, volume);
  EXPECT_DOUBLE_EQ(rate, 7.5);     // 3 counts/s x 2.5 m3
  EXPECT_DOUBLE_EQ(volume, 10.0);  // 4 pulses x 2.5 m3

  device.m_strCalFile = WriteFlowFile({"analog on the second box", 0, 5, 6, 0, 0, 0.0f, 0.0, 0.0, 0.0});
  device.LoadCalibration();
  SetCounter(raw, 6, 42, 0.0);
  raw.Publish();
  device.GetRateAndVolume(rate, volume);
  EXPECT_DOUBLE_EQ(rate, 0.5);    // 2 V x 0.25
  EXPECT_DOUBLE_EQ(volume, 1.0);  // 2 pulses x 0.5 m3

  device.m_strCalFile = WriteFlowFile({"unknown mode", 2, 1, 2, 0, 0, 0.0f, 0.0, 0.0, 0.0});
  device.LoadCalibration();
  rate = -1.0;
  device.GetRateAndVolume(rate, volume);
  EXPECT_EQ(rate, -1.0);
}

}  // namespace
}  // namespace scrivo
