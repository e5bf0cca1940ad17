#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Scrivo/devices/OWeightDevice.h"
#include "Scrivo/tests/devices/DeviceFixture.h"
#include "shared/calibration/CalFile.h"

namespace scrivo {
namespace {

using test::CalibrationPath;
using test::CountRate;
using test::FakeRawBlocks;
using test::FirstValue;

struct WeightCase {
  const char* name;
  std::uint32_t kind;
  std::uint32_t unit;
  std::uint32_t linear;
  double zeroVoltage, fullScaleVoltage, fullScaleTension;  // the table's two ends
  double sheaveAngle;
  std::uint32_t inlineFlag;
  std::uint32_t channel;
  std::uint32_t lineEntry;
  float volts;          // analog inputs
  std::uint32_t count;  // "Digital"
  double lbf;
};

std::string WriteWeightFile(const WeightCase& c) {
  korvane::CalFile file;
  auto cell = std::make_unique<korvane::OLoadCell>();
  korvane::LOADCELL_T& s = cell->m_settings;
  s.nKind = c.kind;
  s.nTensionUnit = c.unit;
  s.nLinear = c.linear;
  s.dZeroVoltage = c.zeroVoltage;
  s.dFullScaleVoltage = c.fullScaleVoltage;
  s.dFullScaleTension = c.fullScaleTension;
  s.dSheaveAngle = c.sheaveAngle;
  s.nInline = c.inlineFlag;
  s.nChannel = c.channel;
  s.nDamping = 1;
  s.dTimeSample = 0.05;  // below one counter period: no damping
  s.nLineEntry = c.lineEntry;
  std::strncpy(s.szName, c.name, korvane::kLoadCellNameLength);
  cell->AddPoint(0.0, c.zeroVoltage, 0.0);
  cell->AddPoint(c.fullScaleTension, c.fullScaleVoltage, c.fullScaleTension);
  file.List(c.kind).push_back(std::move(cell));
  file.m_nCurrentKind = c.kind;
  file.m_nCurrentIndex = 0;
  const std::string path = CalibrationPath(std::string("weight ") + c.name + ".cal");
  EXPECT_TRUE(file.WriteCalFile(path, false));
  return path;
}

// Displacement 0.9 gives this tension with the first built-in slickline
// entry (0.092"): ((((38624 y - 46222) y + 24470) y - 4189.3) y + 1234.4) y.
constexpr double kSlickAt09 = 8037.08856;
constexpr double kSlickAt045 = 754.3060425;

TEST(WeightDevice, TensionForEveryTransducerKind) {
  const std::vector<WeightCase> cases = {
      {"analog", korvane::kTransducerAnalog, korvane::kTensionLbf, 0, 0.5, 2.5, 1000, 90, 1, 1, 0, 1.5f, 0,
       500.0},
      // 5 kN x 224.8089431 x cos 45 deg / (cos 90 deg + 1).
      {"analog kN, 90 deg", korvane::kTransducerAnalog, korvane::kTensionKN, 0, 0.5, 2.5, 10, 90, 0, 1, 0,
       1.5f, 0, 5 * 224.8089431 * 0.7071067811865476},
      // Channel 6 reads the first box's second input.
      {"channel 6", korvane::kTransducerAnalog, korvane::kTensionLbf, 0, 0.0, 1.0, 100, 90, 1, 6, 0, 0.5f, 0,
       50.0},
      // 10 lbf per count per second.
      {"digital", korvane::kTransducerDigital, korvane::kTensionLbf, 0, 0.0, 100.0, 1000, 90, 1, 2, 0, 0.0f,
       3, 10 * CountRate(3)},
      // 250 daN x 2.248089431 x cos 0 / (cos 0 + 1).
      {"load pin, 0 deg", korvane::kTransducerLoadPin, korvane::kTensionDaN, 1, 0.5, 4.5, 500, 0, 0, 4, 0,
       2.5f, 0, 250 * 2.248089431 * 0.5},
      // y = (2.25 - 0.25) x 0.9 / 2.
      {"slickline", korvane::kTransducerSlickLine, korvane::kTensionLbf, 0, 0.25, 2.25, 8037, 90, 1, 3, 0,
       2.25f, 0, kSlickAt09},
      // y is halved by the sheave factor before the polynomial.
      {"slickline, 0 deg", korvane::kTransducerSlickLine, korvane::kTensionLbf, 0, 0.25, 2.25, 8037, 0, 0, 3,
       0, 2.25f, 0, kSlickAt045},
      // Line entry 5 of two: the entry stays cleared, every tension 0.
      {"slickline, no entry", korvane::kTransducerSlickLine, korvane::kTensionLbf, 0, 0.25, 2.25, 8037, 90, 1,
       3, 5, 2.25f, 0, 0.0},
  };
  for (const WeightCase& c : cases) {
    FakeRawBlocks raw;
    const int k = static_cast<int>(c.channel - 1) % 4;
    raw.first.analog[k] = c.volts;
    raw.first.count[k] = c.count;
    raw.second.analog[k] = 3.0f;  // the second box is never read
    raw.Publish();
    EXPECT_NEAR(FirstValue<OWeightDevice>(WriteWeightFile(c), c.name), c.lbf, 1e-6) << c.name;
  }
}

TEST(WeightDevice, AMissingFileGivesTheFactoryTransducer) {
  FakeRawBlocks raw;
  raw.first.analog[0] = 2.25f;
  raw.Publish();
  std::vector<std::string> events;
  OWeightDevice device([&](const std::string& line) { events.push_back(line); });
  // The installation's calibration folder exists; the weight program's folder below it not yet.
  std::filesystem::create_directories(platform::nativePath("C:\\Vessikon\\Korvane\\Calibration"));
  device.m_strCalFile = "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal";
  EXPECT_TRUE(device.LoadCalibration());
  // "Analog": 2828 lbf at 2.25 V, in line, damping 4 (the ring starts from the first value).
  double lbf = 0.0;
  for (int sample = 0; sample < 4; ++sample) {
    lbf = device.GetValue();
  }
  EXPECT_NEAR(lbf, 2828.0, 1e-9);
  EXPECT_TRUE(std::filesystem::exists(platform::nativePath(device.m_strCalFile)));
  EXPECT_EQ(events, std::vector<std::string>{"Read Calib Template:" + device.m_strCalFile});
}

TEST(WeightDevice, SheaveFactor) {
  OWeightDevice device;
  EXPECT_EQ(device.GetSheaveFactor(), 1.0);
  device.SetInline(0);
  device.SetSheaveAngle(90.0);
  EXPECT_DOUBLE_EQ(device.GetSheaveFactor(), 0.7071067811865476);
  device.SetSheaveAngle(0.0);
  EXPECT_DOUBLE_EQ(device.GetSheaveFactor(), 0.5);
  device.SetSheaveAngle(180.0);
  EXPECT_DOUBLE_EQ(device.GetSheaveFactor(), 0.5) << "exactly 180 is ignored";
  device.SetSheaveAngle(540.0);  // cos 270 deg / (cos 540 deg + 1) is no finite number
  EXPECT_DOUBLE_EQ(device.GetSheaveFactor(), 0.5) << "the previous factor stays";
  device.SetInline(1);
  EXPECT_EQ(device.GetSheaveFactor(), 1.0);
}

TEST(WeightDevice, ShortTablesAndUnusableRecords) {
  OWeightDevice device;
  EXPECT_EQ(device.GetValue(), 0.0) << "no input before the first load";
  EXPECT_EQ(device.Interpolate(1.5), 0.0) << "no table and no straight line";
  korvane::LOADCELL_T record;
  record.dZeroVoltage = 0.5;
  record.dFullScaleVoltage = 2.5;
  record.dFullScaleTension = 1000.0;
  ASSERT_TRUE(device.ApplyTransducerRecord(record));
  EXPECT_DOUBLE_EQ(device.Interpolate(1.5), 500.0) << "no table: the straight line";
  record.dFullScaleVoltage = 0.5;
  EXPECT_FALSE(device.ApplyTransducerRecord(record));
  EXPECT_DOUBLE_EQ(device.Interpolate(1.5), 500.0) << "the previous calibration stays";
}

}  // namespace
}  // namespace scrivo
