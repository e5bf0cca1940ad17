/*
 * Checks the path from a raw acquisition record to a weight in pounds-force. A test puts a
 * transducer into the device, from a calibration file or directly, writes a record to the shared
 * raw block and asks the device for the weight. The formulas for table interpolation and the
 * sheave factor are also called on their own. The last test adds the thread's step, which reads
 * the device and publishes the result to a second shared block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "Weight/OWeightDevice.h"
#include "Weight/WeightThread.h"
#include "Weight/tests/WeightCases.h"
#include "platform/files/WindowsPath.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedWeight.h"
#include "shared/calibration/WeightFormulas.h"

namespace heftor {
namespace {

using korvane::MULTIPOINTS_T;

constexpr char kCalPath[] = "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal";

class WeightDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(platform::nativePath(kCalPath).parent_path());
    ASSERT_TRUE(raw.Create());
  }
  void Feed(const korvane::RawAcquisitionRecord& record) { raw.Write(record); }
  double Weight() {
    // Starts as NaN, which fails every numeric comparison, so a read that leaves the value unset
    // cannot pass by accident.
    double w = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(device.ReadWeight(w));
    return w;
  }

  korvane::CSharedUnprocessedKorvane raw{0};
  int notices = 0;
  // The device gets the file's path from a function and reports a changed transducer through a
  // callback, counted here. The counter is declared above it so that it exists first.
  OWeightDevice device{[] { return std::string(kCalPath); }, [this] { ++notices; }};
};

TEST_F(WeightDeviceTest, EveryKindAndUnitGivesTheWeightWorkedOutByHand) {
  for (const test::WeightCase& c : test::WeightCases()) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(test::WriteCaseFile(kCalPath, c));
    device.LoadTransducer(false);
    Feed(c.record);
    // The tolerance grows with the weight: 1e-4 at 10000 lbf, but never below 1e-8 for weights
    // near zero.
    EXPECT_NEAR(Weight(), c.expectedLbf, 1e-8 * std::max(1.0, std::abs(c.expectedLbf)));
    EXPECT_EQ(device.Kind(), static_cast<std::int32_t>(c.settings.nKind));
  }
  EXPECT_EQ(notices, 0);
  // The flag decides whether the callback is called. All the loads above passed false and left the
  // count at zero.
  device.LoadTransducer(true);
  EXPECT_EQ(notices, 1);
}

TEST_F(WeightDeviceTest, TableSegmentsAreChosenAndExtrapolatedAsTheTableSays) {
  // Each point pairs a tension with a reading: 1 is 0 lbf, 2 is 100 and 3 is 300. The first
  // segment therefore rises 100 lbf per unit and the second 200.
  const std::vector<MULTIPOINTS_T> points = {{0, 1, 0, ""}, {100, 2, 0, ""}, {300, 3, 0, ""}};
  struct Case {
    double x, lbf;
  };
  // Readings outside the table continue the nearest segment: 0.5 gives 0 - 0.5 * 100 = -50, and
  // 4.0 gives 300 + 1 * 200 = 500. Inside, 2.5 gives 100 + 0.5 * 200 = 200.
  for (const Case c : {Case{0.5, -50}, Case{1.5, 50}, Case{2.0, 100}, Case{2.5, 200}, Case{4.0, 500}}) {
    EXPECT_DOUBLE_EQ(korvane::InterpolateTension(points, korvane::kTensionLbf, c.x), c.lbf) << c.x;
  }
  // Neighbours with one reading: the reading passes through.
  const std::vector<MULTIPOINTS_T> flat = {{0, 1, 0, ""}, {100, 1, 0, ""}};
  EXPECT_DOUBLE_EQ(korvane::InterpolateTension(flat, korvane::kTensionLbf, 7.25), 7.25);
}

TEST_F(WeightDeviceTest, SheaveFactorFollowsTheAngleAndTheInlineFlag) {
  // The factor is 1 / (2 cos(angle / 2)): 90 degrees gives 1 / (2 * 0.7071) = 0.7071, and 0
  // degrees gives 0.5. It grows without bound towards 180, where the cosine is zero.
  EXPECT_DOUBLE_EQ(korvane::SheaveFactor(false, 90.0), 0.7071067811865476);
  EXPECT_DOUBLE_EQ(korvane::SheaveFactor(false, 0.0), 0.5);
  EXPECT_DOUBLE_EQ(korvane::SheaveFactor(false, 60.0), 0.5773502691896258);
  EXPECT_NEAR(korvane::SheaveFactor(false, 179.0), 57.3, 0.05);
  // An inline transducer takes the line's full pull, so the angle does not matter.
  EXPECT_DOUBLE_EQ(korvane::SheaveFactor(true, 33.0), 1.0);
  device.SetInline(false);
  device.SetSheaveAngle(60.0);
  // At 180 the factor would divide by zero, so the setter keeps the previous angle.
  device.SetSheaveAngle(180.0);  // never taken
  EXPECT_DOUBLE_EQ(device.SheaveAngle(), 60.0);
  EXPECT_DOUBLE_EQ(device.GetSheaveFactor(), 0.5773502691896258);
}

TEST_F(WeightDeviceTest, DampingRisesOverTheRingAfterALoad) {
  test::WeightCase c = test::WeightCases().front();
  c.settings.nDamping = 4;
  ASSERT_TRUE(test::WriteCaseFile(kCalPath, c));
  device.LoadTransducer(false);
  // The first value fills the ring: no reading below what was measured.
  Feed(test::Analog(0.5F));  // 0 lbf
  EXPECT_NEAR(Weight(), 0.0, 1e-9);
  Feed(test::Analog(4.5F));  // 10000 lbf
  // The damped reading rises by a quarter of the load a sample.
  for (int i = 1; i <= 4; ++i) {
    const double volts = 0.5 + 4.0 * i / 4;
    // Each call to Weight() puts another sample of the same record into the ring of four and
    // returns the mean. After one sample it is (0 + 0 + 0 + 10000) / 4 = 2500, and after four the
    // old zeros are gone.
    EXPECT_NEAR(Weight(), (volts - 0.5) * 2500, 1e-9) << i;
  }
}

TEST_F(WeightDeviceTest, ChannelNumbersOutsideTheBoxAreBroughtIn) {
  ASSERT_TRUE(test::WriteCaseFile(kCalPath, test::WeightCases().front()));
  device.LoadTransducer(false);
  korvane::RawAcquisitionRecord record = test::Analog(2.5F, 1);
  // Channels count from 1 but the array from 0, so this is channel 4. Different voltages on 1 and
  // 4 show which one was read.
  record.analog[3] = 4.5F;
  Feed(record);
  device.SetChannel(0);  // becomes 1
  EXPECT_DOUBLE_EQ(Weight(), 5000.0);
  device.SetChannel(9);  // becomes 4
  EXPECT_DOUBLE_EQ(Weight(), 10000.0);
}

TEST_F(WeightDeviceTest, DegenerateCalibrationsPublishNothingNonFinite) {
  korvane::OLoadCell cell;
  cell.m_settings = test::Settings(korvane::kTransducerAnalog, korvane::kTensionLbf, 2000, 2.5, 0.5);
  cell.m_aryPoints.clear();  // fewer than two points: the record's zero and full scale
  device.SetTransducer(cell, false);
  Feed(test::Analog(1.5F));
  // From the settings alone: (1.5 - 0.5) V * 2000 / (2.5 - 0.5) V = 1000 lbf.
  EXPECT_DOUBLE_EQ(Weight(), 1000.0);
  // Full scale and zero now sit at the same voltage, which would otherwise divide by zero.
  cell.m_settings.dFullScaleVoltage = 0.5;  // zero span: gain 0
  device.SetTransducer(cell, false);
  EXPECT_DOUBLE_EQ(Weight(), 0.0);
  cell.m_settings.nLinear = 1;
  device.SetTransducer(cell, false);
  EXPECT_DOUBLE_EQ(device.Gain(), 0.0);
  EXPECT_DOUBLE_EQ(Weight(), 0.0);
  // A sheave angle that is not a number makes a weight that is not handed on.
  cell.m_settings.nLinear = 0;
  // The angle counts only when the transducer is not inline; otherwise the factor would be 1 and
  // hide the NaN.
  cell.m_settings.nInline = 0;
  cell.m_aryPoints = {{0, 0, 0, ""}, {10, 1, 0, ""}};
  device.SetTransducer(cell, false);
  device.SetSheaveAngle(std::numeric_limits<double>::quiet_NaN());
  double w = -1;
  EXPECT_FALSE(device.ReadWeight(w));
  // A failed read leaves the caller's variable untouched.
  EXPECT_EQ(w, -1);
}

TEST_F(WeightDeviceTest, ASlickLineEntryBeyondTheListWeighsNothing) {
  test::WeightCase c = test::WeightCases().back();
  // The entry is an index into the file's slick-line list. One past the end gives a gain of 0 and
  // no access outside the list.
  c.settings.nLineEntry = 999;
  ASSERT_TRUE(test::WriteCaseFile(kCalPath, c));
  device.LoadTransducer(false);
  Feed(c.record);
  EXPECT_DOUBLE_EQ(device.Gain(), 0.0);
  EXPECT_DOUBLE_EQ(Weight(), 0.0);
}

TEST_F(WeightDeviceTest, ChangeSheaveStoresTheSettingsInTheCurrentTransducer) {
  test::WeightCase c = test::WeightCases().front();
  ASSERT_TRUE(test::WriteCaseFile(kCalPath, c));
  device.LoadTransducer(false);
  device.ChangeSheave(false, 90.0);
  EXPECT_DOUBLE_EQ(device.GetSheaveFactor(), 0.7071067811865476);
  // Reading the file into a separate object proves that the change was written, not just kept in
  // the device.
  korvane::CalFile file;
  ASSERT_EQ(file.ReadCalFile(kCalPath), korvane::CalFile::ReadResult::Read);
  const korvane::LOADCELL_T& stored = file.List(korvane::kTransducerAnalog).at(0)->m_settings;
  EXPECT_EQ(stored.nInline, 0U);
  EXPECT_DOUBLE_EQ(stored.dSheaveAngle, 90.0);
  device.ChangeSheave(false, 180.0);  // stored, never taken
  EXPECT_DOUBLE_EQ(device.SheaveAngle(), 90.0);
}

TEST_F(WeightDeviceTest, TheThreadsStepPublishesTheWeightWithAnAdvancingStamp) {
  ASSERT_TRUE(test::WriteCaseFile(kCalPath, test::WeightCases().front()));
  device.LoadTransducer(false);
  Feed(test::Analog(2.5F));
  LatestWeight latest;
  WeightThread thread(device, latest, 2);
  ASSERT_TRUE(thread.OpenBlock());
  // The reader uses the same instance number, 2, as the thread, and opens after OpenBlock so that
  // the block is already there.
  korvane::OSharedWeight reader(2, korvane::OSharedWeight::Access::ReadOnly);
  ASSERT_TRUE(reader.Create());
  ASSERT_TRUE(thread.Step());
  korvane::SharedWeightBlock first;
  reader.Read(first);
  EXPECT_DOUBLE_EQ(first.value, 5000.0);
  EXPECT_DOUBLE_EQ(latest.Load(), 5000.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(thread.Step());
  korvane::SharedWeightBlock second;
  reader.Read(second);
  // The sleep lasts at least 20 ms, and 1 ms is 10000 units of 100 ns, so the stamp must advance
  // by 200000 or more.
  EXPECT_GE(second.stamp - first.stamp, 20U * 10000U);  // 100 ns units
}

}  // namespace
}  // namespace heftor
