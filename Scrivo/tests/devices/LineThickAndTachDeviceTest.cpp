/*
 * Checks two devices that turn one raw input into a value: line thickness from a voltage and tach
 * from a count. Each case publishes an input, writes a calibration file, loads it into a device
 * and compares the value. The thickness tests also reload a live device, once with a range it must
 * refuse and then repeatedly while other threads read it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "Scrivo/devices/OLineThickDevice.h"
#include "Scrivo/devices/OTachDevice.h"
#include "Scrivo/tests/devices/DeviceFixture.h"
#include "shared/calibration/CCalibLineThick.h"
#include "shared/calibration/CCalibTach.h"

namespace scrivo {
namespace {

using test::CalibrationPath;
using test::FakeRawBlocks;
using test::FirstValue;

// Writes a calibration with a single range, which maps volts to (volts - zero reading) x
// full-scale value / (full-scale reading - zero reading). The list takes ownership of the range,
// so its fields are set before the move.
std::string WriteLineThickFile(const std::string& name, double fullScaleValue, double fullScaleReading,
                               double zeroReading, int channel) {
  korvane::CCalibLineThick calib;
  auto range = std::make_unique<korvane::CLineThickness>();
  range->m_dFullScaleValue = fullScaleValue;
  range->m_dFullScaleReading = fullScaleReading;
  range->m_dZeroReading = zeroReading;
  range->m_nChannel = channel;
  calib.m_aryRanges.push_back(std::move(range));
  const std::string path = CalibrationPath("line " + name + ".cal");
  EXPECT_TRUE(calib.WriteFactoryCalFile(path));
  return path;
}

TEST(LineThickDevice, ThicknessFromTheCurrentRange) {
  struct Case {
    const char* name;
    double fullScaleValue, fullScaleReading, zeroReading;
    int channel;
    float volts;
    double thickness;
  };
  // The default range reads 1.75 at a full scale of 1.0, so values are not clamped. In the last
  // case the input equals the zero reading and gives exactly 0.
  const std::vector<Case> cases = {
      {"default range", 1.0, 1.0, 0.0, 1, 1.75f, 1.75},
      // (1.5 - 0.5) x 100 / (2.5 - 0.5); channel 7 is the second box's third input.
      {"second box", 100.0, 2.5, 0.5, 7, 1.5f, 50.0},
      {"first box", 100.0, 2.5, 0.5, 3, 0.5f, 0.0},
  };
  for (const Case& c : cases) {
    FakeRawBlocks raw;
    raw.SetInput(c.channel, c.volts, 0);
    const std::string calFile =
        WriteLineThickFile(c.name, c.fullScaleValue, c.fullScaleReading, c.zeroReading, c.channel);
    EXPECT_DOUBLE_EQ(FirstValue<OLineThickDevice>(calFile, c.name), c.thickness) << c.name;
  }
}

TEST(LineThickDevice, AnUnusableRangeKeepsThePreviousCalibration) {
  FakeRawBlocks raw;
  // Index 2 of the second record is channel 7, the one both calibration files name.
  raw.second.analog[2] = 1.5f;
  raw.Publish();
  OLineThickDevice device;
  // 1.5 V is already published, so the 0 comes from the absent calibration and not from an absent
  // signal.
  EXPECT_EQ(device.GetValue(), 0.0) << "no input before the first load";

  device.m_strCalFile = WriteLineThickFile("good", 100.0, 2.5, 0.5, 7);
  device.LoadCalibration();
  EXPECT_DOUBLE_EQ(device.GetValue(), 50.0);
  // A full-scale reading equal to the zero reading would divide by zero.
  device.m_strCalFile = WriteLineThickFile("zero span", 100.0, 0.5, 0.5, 7);
  device.LoadCalibration();
  EXPECT_DOUBLE_EQ(device.GetValue(), 50.0);
}

// Three threads sample without a pause while this one switches between two calibrations. At a
// constant 1.5 V only 50 and 100 are possible, so any other value means a sample combined parts of
// both.
TEST(LineThickDevice, ValuesDuringReloadsComeFromOneCalibration) {
  FakeRawBlocks raw;
  raw.SetInput(1, 1.5f, 0);
  const std::string half = WriteLineThickFile("half", 100.0, 2.5, 0.5, 1);  // 50
  const std::string full = WriteLineThickFile("full", 100.0, 1.5, 0.5, 1);  // 100
  OLineThickDevice device;
  device.m_strCalFile = half;
  // The first load must come before the readers start: an unloaded device gives 0, which would
  // count as mixed.
  device.LoadCalibration();
  std::atomic<bool> stop{false};
  std::atomic<int> mixed{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t) {
    // The lambdas hold references to the device, the flag and the counter, so the threads must be
    // joined before these go out of scope. The counter is atomic because all three may increment
    // it.
    readers.emplace_back([&] {
      while (!stop.load()) {
        const double value = device.GetValue();
        if (value != 50.0 && value != 100.0) {
          ++mixed;
        }
      }
    });
  }
  for (int load = 0; load < 20; ++load) {
    // Begins with the full file because half is already loaded; that way each of the 20 loads
    // really changes the calibration.
    device.m_strCalFile = load % 2 == 0 ? full : half;
    device.LoadCalibration();
  }
  // Set before the joins, as the readers loop until they see it.
  stop = true;
  for (std::thread& reader : readers) {
    reader.join();
  }
  EXPECT_EQ(mixed.load(), 0);
}

// Tach is count x factor / counter period: 3 counts x 2.0 over 0.050173782015 s is about 119.6.
// The period is written out as a number, so the expected values do not depend on the constant in
// the shared code.
TEST(TachDevice, TachFromTheLastPeriodCount) {
  struct Case {
    const char* name;
    double factor;
    int channel;
    std::uint32_t count;
    double tach;
  };
  const std::vector<Case> cases = {
      {"one count", 100.0, 1, 1, 100.0 / 0.050173782015},
      {"second box", 2.0, 5, 3, 6.0 / 0.050173782015},
      {"no count", 100.0, 4, 0, 0.0},
  };
  for (const Case& c : cases) {
    FakeRawBlocks raw;
    raw.SetInput(c.channel, 0.0f, c.count);
    korvane::CCalibTach calib;
    calib.m_dFactor = c.factor;
    calib.m_nChannel = c.channel;
    const std::string calFile = CalibrationPath(std::string("tach ") + c.name + ".cal");
    // An assertion that ends the test, since loading a file that was not written would only add
    // misleading failures.
    ASSERT_TRUE(calib.WriteFactoryCalFile(calFile));
    EXPECT_DOUBLE_EQ(FirstValue<OTachDevice>(calFile, c.name), c.tach) << c.name;
  }
}

}  // namespace
}  // namespace scrivo
