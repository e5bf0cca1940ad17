/*
 * Checks the temperature device from calibration file to value. Helpers write a calibration file
 * and, where needed, a curve file; the raw blocks supply volts or a count; the device then loads
 * the file and is sampled. Signal type 0 scales the voltage linearly, while type 1 turns the count
 * into a frequency and applies the curve, or a default cubic when there is none. Reloads on one
 * device show which curve files replace the calibration in use and which leave it alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Scrivo/devices/OCalorinDevice.h"
#include "Scrivo/tests/devices/DeviceFixture.h"
#include "shared/calibration/CCalibCalorin.h"

namespace scrivo {
namespace {

using test::CalibrationPath;
using test::CountRate;
using test::FakeRawBlocks;
using test::FirstValue;

// Six lines come before the points, so the data starts on the seventh. The sixth has a comma like
// a data line, which makes the exact number of lines matter.
constexpr const char* kHeader = "RTD\nserial\nprobe\ndate\nunits\nT,f\n";

// The stream is a temporary, closed at the end of its statement, so the file is complete before a
// device opens it.
std::string WriteCurveFile(const std::string& name, const std::string& points) {
  const std::string path = CalibrationPath(name + ".rtd");
  std::ofstream(platform::nativePath(path), std::ios::binary) << kHeader << points;
  return path;
}

// The name goes into the path, so cases do not overwrite each other's files. Every file carries
// both the voltage range and the curve name; the signal type decides which one counts.
std::string WriteCalorinFile(const std::string& name, std::int32_t signalType, std::int32_t channel,
                             const std::string& curveFile) {
  korvane::CCalibCalorin calib;
  calib.m_nSignalType = signalType;
  calib.m_nChannel = channel;
  calib.m_nDamping = 1;
  calib.m_dLowInput = 0.0;  // 0 to 100 degC over 0 to 4 V: 25 degC per volt
  calib.m_dHighInput = 4.0;
  calib.m_dLowTemperature = 0.0;
  calib.m_dHighTemperature = 100.0;
  calib.m_strCurveFile = curveFile;
  const std::string path = CalibrationPath("calorin " + name + ".cal");
  EXPECT_TRUE(calib.WriteFactoryCalFile(path));
  return path;
}

// The probe's default cubic, summed as the device sums it.
double DefaultCubic(double f) {
  // Floating-point sums depend on their order, so keep the grouping. At f = 0 only the constant is
  // left, -31.2832881.
  return (-2.06464306e-8 * f * f + 3.22859273e-13 * f * f * f) + 0.00284924526 * f - 31.2832881;
}

TEST(CalorinDevice, TemperatureFromTheInputMode) {
  // Curve (0, 10000), (100, 20000), (200, 25000): T = 0.01 f - 100 up to
  // 20000, then T = 0.02 f - 300, the last segment going on above 25000.
  const std::string curve = WriteCurveFile("probe", "0,10000\n100,20000\n200,25000\n");
  struct Case {
    const char* name;
    std::int32_t signalType;
    std::int32_t channel;
    std::string curveFile;
    float volts;
    std::uint32_t count;
    double temperature;
  };
  // The counts are picked by frequency, at about 19.93 per second for each count. 250 gives about
  // 4983, below the first point, and T = -50.2; 1100 gives about 21924, in the second segment, and
  // T = 138.5; 1500 gives about 29896, past the last point, and T = 297.9.
  const std::vector<Case> cases = {
      {"gain and offset", 0, 2, "", 1.5f, 0, 37.5},
      {"gain and offset, second box", 0, 8, "", 0.5f, 0, 12.5},
      {"default cubic", 1, 5, "", 0.0f, 602, DefaultCubic(CountRate(602))},
      {"default cubic at 0", 1, 1, "", 0.0f, 0, -31.2832881},
      {"below the curve", 1, 6, curve, 0.0f, 250, 0.01 * CountRate(250) - 100.0},
      {"inside the curve", 1, 6, curve, 0.0f, 1100, 0.02 * CountRate(1100) - 300.0},
      {"above the curve", 1, 6, curve, 0.0f, 1500, 0.02 * CountRate(1500) - 300.0},
      {"missing curve file", 1, 3, "C:\\nowhere\\gone.rtd", 0.0f, 602, DefaultCubic(CountRate(602))},
  };
  for (const Case& c : cases) {
    FakeRawBlocks raw;
    // Published before the device is loaded and sampled, since FirstValue takes a single sample.
    raw.SetInput(c.channel, c.volts, c.count);
    const std::string calFile = WriteCalorinFile(c.name, c.signalType, c.channel, c.curveFile);
    EXPECT_NEAR(FirstValue<OCalorinDevice>(calFile, c.name), c.temperature, 1e-9) << c.name;
  }
}

// One device goes through all three loads, because a refused curve shows only in the earlier
// calibration staying in use.
TEST(CalorinDevice, ACurveWithARepeatedReadingIsRefused) {
  FakeRawBlocks raw;
  raw.first.count[0] = 1100;
  raw.Publish();
  OCalorinDevice device;
  device.m_strCalFile =
      WriteCalorinFile("good curve", 1, 1, WriteCurveFile("good", "0,10000\n100,20000\n200,25000\n"));
  device.LoadCalibration();
  const double expected = 0.02 * CountRate(1100) - 300.0;
  EXPECT_NEAR(device.GetValue(), expected, 1e-9);
  // Two points at 20000 would give a segment of infinite slope.
  device.m_strCalFile =
      WriteCalorinFile("repeated", 1, 1, WriteCurveFile("repeated", "0,10000\n100,20000\n150,20000\n"));
  device.LoadCalibration();
  EXPECT_NEAR(device.GetValue(), expected, 1e-9);
  // Six lines and nothing more: no curve, the default cubic.
  device.m_strCalFile = WriteCalorinFile("header only", 1, 1, WriteCurveFile("header only", ""));
  // Here the load does take effect: at the same count the result drops from about 138.5 to about
  // 24.7, so an empty curve is told apart from a refused one.
  device.LoadCalibration();
  EXPECT_NEAR(device.GetValue(), DefaultCubic(CountRate(1100)), 1e-9);
}

// The return value is the number of fields found, not of those stored: three fields give 3
// although only two strings are filled. A caller can thus reject a line unless it gets exactly 2.
TEST(CalorinDevice, SplitPairCountsTheFields) {
  std::string first;
  std::string second;
  EXPECT_EQ(OCalorinDevice::SplitPair("12.5,3000,x", first, second), 3);
  EXPECT_EQ(first, "12.5");
  EXPECT_EQ(second, "3000");
  EXPECT_EQ(OCalorinDevice::SplitPair("no comma", first, second), 1);
}

}  // namespace
}  // namespace scrivo
