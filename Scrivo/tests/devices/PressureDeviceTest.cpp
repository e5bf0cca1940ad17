/*
 * Checks how the pressure device gets psi from a voltage, a frequency or a quartz gauge. The
 * transducer cases write a calibration file, publish one input and compare the first sample. The
 * quartz cases also write a coefficient file, and they record message boxes so that a failed read
 * can be checked. The last test skips files and hands settings straight to the device, to show
 * what it does without a table and with a span of zero.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "Scrivo/devices/OPressureDevice.h"
#include "Scrivo/tests/devices/DeviceFixture.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibPressure.h"

namespace scrivo {
namespace {

using test::CalibrationPath;
using test::CountRate;
using test::FakeRawBlocks;
using test::FirstValue;

// One row of the table test. A point starts with its pressure in the row's unit, followed by the
// reading in volts or counts per second; psi is the expected result after unit conversion.
struct TransducerCase {
  const char* name;
  std::int32_t mode;  // 0 analog, 1 frequency
  std::int32_t unit;
  std::int32_t linear;
  std::vector<korvane::PRESSMULTIPOINTS_T> points;  // their ends are the zero and full scale
  std::int32_t channel;
  float volts;          // analog input
  std::uint32_t count;  // frequency input
  double psi;
};

std::string WritePressureFile(const TransducerCase& c) {
  korvane::CCalibPressure calib;
  auto transducer = std::make_unique<korvane::CTransducer>();
  // Refers to the transducer's own settings, so they are filled in before the pointer is moved
  // into a list.
  korvane::TransducerSettings& s = transducer->m_Settings;
  s.nKind = c.mode;
  s.nPressureUnit = c.unit;
  s.nLinear = c.linear;
  s.nChannel = c.channel;
  s.nDamping = 1;
  s.dTimeSample = 0.05;  // below one counter period: no damping
  transducer->m_aryPoints = c.points;
  // Both lists are emptied so that the case's transducer is the only one in the file. The mode set
  // below must name the list that received it.
  calib.m_aryAnalog.clear();
  calib.m_aryFrequency.clear();
  (c.mode == 0 ? calib.m_aryAnalog : calib.m_aryFrequency).push_back(std::move(transducer));
  calib.m_nMode = c.mode;
  const std::string path = CalibrationPath(std::string("pressure ") + c.name + ".cal");
  EXPECT_TRUE(calib.WriteCalFile(path));
  return path;
}

TEST(PressureDevice, PsiFromTheCurrentTransducer) {
  // Outside the table the end segments are extended, not clamped: 0.5 V lies half a volt under the
  // first point and gives -0.5 x 100 = -50 psi. The frequency case reads 3 counts as about 59.8
  // per second, hence about 598 psi.
  const std::vector<TransducerCase> cases = {
      // 500 kPa x 0.1450377377.
      {"kPa table",
       0,
       korvane::kPressureKPa,
       0,
       {{0, 0.0, 0, ""}, {1000, 1.0, 0, ""}},
       1,
       0.5f,
       0,
       72.51886885},
      // 20 bar x 14.50377377, extrapolated along the last segment.
      {"bar beyond the table",
       0,
       korvane::kPressureBar,
       0,
       {{0, 0.0, 0, ""}, {10, 1.0, 0, ""}},
       6,
       2.0f,
       0,
       290.0754754},
      // Below the table: along the first segment, 100 psi per volt.
      {"below the table",
       0,
       korvane::kPressurePsi,
       0,
       {{0, 1.0, 0, ""}, {100, 2.0, 0, ""}, {300, 3.0, 0, ""}},
       2,
       0.5f,
       0,
       -50.0},
      // A reading on an inner point takes the segment that ends there.
      {"inner point",
       0,
       korvane::kPressurePsi,
       0,
       {{0, 1.0, 0, ""}, {100, 2.0, 0, ""}, {300, 3.0, 0, ""}},
       2,
       2.0f,
       0,
       100.0},
      // Two points at one reading: the reading passes through.
      {"equal readings",
       0,
       korvane::kPressurePsi,
       0,
       {{0, 0.0, 0, ""}, {100, 1.0, 0, ""}, {200, 1.0, 0, ""}},
       3,
       1.5f,
       0,
       1.5},
      // (2.5 - 0.5) x 10000 / (4.5 - 0.5).
      {"straight line",
       0,
       korvane::kPressurePsi,
       1,
       {{0, 0.5, 0, ""}, {10000, 4.5, 0, ""}},
       4,
       2.5f,
       0,
       5000.0},
      // 10 psi per count per second, from the second box's counter 2.
      {"frequency",
       1,
       korvane::kPressurePsi,
       0,
       {{0, 0.0, 0, ""}, {1000, 100.0, 0, ""}},
       6,
       0.0f,
       3,
       30.0 / 0.050173782015},
  };
  for (const TransducerCase& c : cases) {
    FakeRawBlocks raw;
    raw.SetInput(c.channel, c.volts, c.count);
    EXPECT_NEAR(FirstValue<OPressureDevice>(WritePressureFile(c), c.name), c.psi, 1e-9) << c.name;
  }
}

// The calibration is not given the coefficient file's path here, so this folder and file name must
// match what the pressure code looks up. Each call overwrites the same two files, so a device has
// to load before the next call.
std::string WriteCoefficientFile(const std::string& text) {
  const std::filesystem::path folder = platform::nativePath("C:\\Program Files\\Korvane\\Quartzdyne");
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "gauge.cff") << text;
  korvane::CCalibPressure calib;
  calib.m_nMode = korvane::kPressureModeQuartz;
  const std::string path = CalibrationPath("pressure quartz.cal");
  EXPECT_TRUE(calib.WriteCalFile(path));
  return path;
}

// Np = 1, Nt = 0, C[0][0] = 10, C[1][0] = 2, offsets 0, scales 1: 10 + 2p.
constexpr const char* kLinearInPressure = "Gauge\npressure\n-\n0\n0\n1.0\n0\n1\n0\n1.0\n0\n10\n2\n";

// Runs the whole quartz path: coefficient file, two counters, averaging and polynomial. With 3
// counts the frequency is about 59.8, so the result is 10 + 2 x 59.8, about 129.6 psi.
TEST(PressureDevice, QuartzPolynomialOfThePressureFrequency) {
  FakeRawBlocks raw;
  raw.first.count[2] = 3;  // pressure on channel 3
  raw.first.count[3] = 7;  // temperature on channel 4: order 0, not used
  raw.Publish();
  // Has to be in place before the load, so that a message shown while the coefficients are read is
  // recorded.
  platform::ScopedRecordingPrompter boxes;
  OPressureDevice device;
  device.m_strCalFile = WriteCoefficientFile(kLinearInPressure);
  device.LoadCalibration();
  double psi = 0.0;
  // The input stays constant, so once the rings are full their average equals the reading; only
  // the last sample is compared.
  for (int sample = 0; sample < 19; ++sample) {  // 1.0 s rings of 19 counter periods
    psi = device.GetValue();
  }
  EXPECT_NEAR(psi, 10.0 + 2.0 * CountRate(3), 1e-9);
  // Evaluates the polynomial directly, without the rings: 10 + 2 x 5 = 20. The temperature
  // argument 1234 has no effect at order 0.
  EXPECT_NEAR(device.EvalTransducer(5.0, 1234.0), 20.0, 1e-12);
  EXPECT_TRUE(boxes->texts().empty());
}

// This text has another second line than the readable one and stops after four lines. A pressure
// count is published, so the zero is not just a missing signal, and the comparison of the whole
// list also proves that the message appears once.
TEST(PressureDevice, UnreadableCoefficientsShowTheMessageAndGiveZero) {
  FakeRawBlocks raw;
  raw.first.count[2] = 3;
  raw.Publish();
  platform::ScopedRecordingPrompter boxes;
  OPressureDevice device;
  device.m_strCalFile = WriteCoefficientFile("Gauge\ntemperature\n-\n0\n");
  device.LoadCalibration();
  EXPECT_EQ(device.GetValue(), 0.0);
  EXPECT_EQ(boxes->texts(), std::vector<std::string>{
                                "Unable to read quartzdyne calibration file.\nPlease select another one"});
}

TEST(PressureDevice, ShortTablesAndUnusableSpans) {
  FakeRawBlocks raw;
  raw.first.analog[0] = 2.5f;
  raw.Publish();
  OPressureDevice device;
  EXPECT_EQ(device.GetValue(), 0.0) << "no input before the first load";
  // EvalMultipoint falls back in steps: the table, then the straight line, then 0 when there is
  // neither.
  EXPECT_EQ(device.EvalMultipoint(2.5), 0.0) << "no table and no straight line";

  korvane::TransducerSettings line;
  line.dFullScalePressure = 10000.0;
  line.dFullScaleVoltage = 4.5;
  line.dZeroVoltage = 0.5;
  // Stops the test on failure, because the checks below rely on this calibration. The line gives
  // (2.5 - 0.5) x 10000 / (4.5 - 0.5) = 5000.
  ASSERT_TRUE(device.SetCalibration(line));
  EXPECT_DOUBLE_EQ(device.EvalMultipoint(2.5), 5000.0) << "no table: the straight line";

  // Full-scale and zero voltage are both 0.5, so the slope would divide by zero. The full-scale
  // pressure differs too, so that even a partly adopted calibration would move the result away
  // from 5000.
  korvane::TransducerSettings zeroSpan = line;
  zeroSpan.dFullScaleVoltage = 0.5;
  zeroSpan.dFullScalePressure = 1.0;
  EXPECT_FALSE(device.SetCalibration(zeroSpan));
  EXPECT_DOUBLE_EQ(device.EvalMultipoint(2.5), 5000.0) << "the previous calibration stays";
}

}  // namespace
}  // namespace scrivo
