/*
 * Checks the way from a frequency or voltage to the shown text: curve segments, the cubic, curve
 * parsing, the two-point line, and the engine's channel choice, damping and publishing, then the
 * units and instance numbers. Two tests call Start and Tick directly, so they go through the
 * shared memory blocks without waiting for the timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Calorin/CCalorinApp.h"
#include "Calorin/CalorinEngine.h"
#include "Calorin/TwoPointLine.h"
#include "shared/blocks/OSharedTemperature.h"
#include "shared/calibration/CCalibCalorin.h"
#include "shared/calibration/RtdCurve.h"
#include "shared/process/ProgramCopies.h"
#include "shared/units/CTemperature.h"

namespace calorin {
namespace {

using korvane::CTemperature;
using korvane::RawAcquisitionRecord;

// Points 0 degC at 1000 Hz, 100 degC at 1500 Hz, 200 degC at 1750 Hz: the
// segments are 0.2 degC/Hz - 200 and 0.4 degC/Hz - 500.
RtdCurve ThreePointCurve() {
  RtdCurve curve;
  // The first slope is 100 / (1500 - 1000) = 0.2 with intercept 0 - 0.2 * 1000 = -200; the second
  // is 100 / 250 = 0.4 with 100 - 0.4 * 1500 = -500.
  EXPECT_EQ(curve.SetPoints({{0, 1000}, {100, 1500}, {200, 1750}}), RtdCurve::ReadResult::Read);
  return curve;
}

TEST(RtdCurveTest, SegmentsFollowTheCurveAndExtrapolateAtBothEnds) {
  const RtdCurve curve = ThreePointCurve();
  struct Case {
    double frequency;
    double temperature;
  };
  // Neither end is clamped: 0.2 * 500 - 200 = -100 and 0.4 * 2000 - 500 = 300. At 1500 Hz both
  // segments give 100, so the curve has no jump there.
  const std::vector<Case> cases = {
      {500, -100},  // below the first point: the first segment
      {1000, 0},    // at the first point
      {1250, 50},   // inside the first segment
      {1500, 100},  // at a point: the segment that starts there
      {1600, 140},  // inside the last segment
      {1750, 200},  // at the last point
      {2000, 300},  // above the last point: the last segment
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(curve.Temperature(c.frequency), c.temperature, 1e-9) << c.frequency;
  }
  // No segment starts at the last point, so it carries the line of the segment that ends there.
  EXPECT_DOUBLE_EQ(curve.Points().back().dSlope, 0.4);
  EXPECT_DOUBLE_EQ(curve.Points().back().dIntercept, -500);
}

TEST(RtdCurveTest, WithoutACurveTheFixedCubicApplies) {
  struct Case {
    double frequency;
    double temperature;
  };
  // 3.22859273e-13 f^3 - 2.06464306e-8 f^2 + 0.00284924526 f - 31.2832881, worked out by hand.
  const std::vector<Case> cases = {
      {0, -31.2832881},
      {1000, -28.454366411327},
      {2000, -25.664800428216},
  };
  // A single point makes no segment, so this curve has to behave like an empty one.
  RtdCurve onePoint;
  onePoint.SetPoints({{25, 1000}});
  // At 1000 Hz the terms are about 0.0003 - 0.0206 + 2.8492 - 31.2833 = -28.4544; at 0 Hz only the
  // constant is left.
  for (const Case& c : cases) {
    EXPECT_NEAR(RtdCurve().Temperature(c.frequency), c.temperature, 1e-9) << c.frequency;
    EXPECT_NEAR(onePoint.Temperature(c.frequency), c.temperature, 1e-9) << c.frequency;
  }
}

TEST(RtdCurveTest, NeighboursAtOneFrequencyAreRefusedAndTheCurveStays) {
  RtdCurve curve = ThreePointCurve();
  // The first two points lie 0 Hz apart, which would mean a division by 0 for their slope; the
  // usable third point does not save the list.
  EXPECT_EQ(curve.SetPoints({{0, 1000}, {50, 1000}, {100, 1200}}), RtdCurve::ReadResult::EqualFrequencies);
  // Both lists hold three points, so the size alone cannot tell them apart; 300 at 2000 Hz shows
  // that the old segments still apply.
  EXPECT_EQ(curve.Points().size(), 3U);
  EXPECT_NEAR(curve.Temperature(2000), 300, 1e-9);
}

TEST(RtdCurveTest, ParsingSkipsTheHeaderAndShortLines) {
  // The empty fifth line counts as a header line, and "5,6" would become a point if only five were
  // skipped. In "100,,1500 Hz" the two filled fields remain, so 1500 is the frequency.
  const std::string text =
      "Palstrom RTD\r\n1,2\r\n3,4\r\nserial 77\r\n\r\n5,6\r\n"  // six header lines, numbers or not
      " 0.0, 1000\r\n"
      "25.0\r\n"          // a single field
      "100,,1500 Hz\r\n"  // empty fields do not count; text after a number is ignored
      ",\r\n"
      "200,1750,9,extra\n";
  const std::vector<LINEARSPLINEPOINT_T> points = RtdCurve::ParsePoints(text);
  // Stops the test on a wrong count, because the checks below index the points directly.
  ASSERT_EQ(points.size(), 3U);
  EXPECT_EQ(points[0].dTemperature, 0);
  EXPECT_EQ(points[0].dFrequency, 1000);
  EXPECT_EQ(points[1].dTemperature, 100);
  EXPECT_EQ(points[1].dFrequency, 1500);
  EXPECT_EQ(points[2].dTemperature, 200);
  EXPECT_EQ(points[2].dFrequency, 1750);
  // A lone field after the header yields no point, so the result is empty.
  EXPECT_TRUE(RtdCurve::ParsePoints("h\nh\nh\nh\nh\nh\n25.0\n").empty());
}

TEST(TwoPointLineTest, LinesFromTheCalibrationPoints) {
  struct Case {
    double lowVolts, highVolts, lowTemperature, highTemperature;
    std::uint32_t unit;
    double slope, offset;
  };
  // 32 and 212 degF become 0 and 100 degC, so the first slope is 100 / 5 = 20. The reversed pair
  // works because both differences change sign: (0 - 100) / (0 - 4) = 25, and 100 - 25 * 4 = 0.
  const std::vector<Case> cases = {
      {0, 5, 32, 212, CTemperature::kFahrenheit, 20, 0},  // converted to degC first
      {1, 3, 10, 50, CTemperature::kCelsius, 20, -10},    // offset at 0 V
      {0, 0, 10, 50, CTemperature::kCelsius, 1, 0},       // no voltages: slope 1, offset 0
      {4, 0, 100, 0, CTemperature::kCelsius, 25, 0},      // reversed points
  };
  for (const Case& c : cases) {
    const auto line =
        ComputeTwoPointLine(c.lowVolts, c.highVolts, c.lowTemperature, c.highTemperature, c.unit);
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(line->slope, c.slope, 1e-12);
    EXPECT_NEAR(line->offset, c.offset, 1e-12);
  }
  // Equal voltages other than 0 would divide by 0, so no line comes back.
  EXPECT_FALSE(ComputeTwoPointLine(2, 2, 0, 100, CTemperature::kCelsius).has_value());
}

TEST(CalorinEngineTest, ChannelsOneToFourReadTheFirstBoxAndFiveToEightTheSecond) {
  korvane::CCalibCalorin calibration;
  calibration.m_nSignalType = 0;
  calibration.m_dLowInput = 0;
  calibration.m_dHighInput = 5;
  calibration.m_dLowTemperature = 0;
  calibration.m_dHighTemperature = 100;
  RawAcquisitionRecord first;
  RawAcquisitionRecord second;
  // Each record counts its channels from index 0, so channel 3 is first.analog[2] and channel 6 is
  // second.analog[1]. At 20 degC per volt, 1.0 V gives 20 and 2.5 V gives 50.
  first.analog[2] = 1.0F;
  second.analog[1] = 2.5F;
  CalorinEngine engine;
  // Channels 9 and 0 belong to neither record and read 0 V, which this line maps to 0 degC.
  for (auto [channel, expected] : std::vector<std::pair<int, double>>{{3, 20}, {6, 50}, {9, 0}, {0, 0}}) {
    calibration.m_nChannel = channel;
    engine.ApplyCalibration(calibration);
    EXPECT_NEAR(engine.Compute(first, second), expected, 1e-9) << channel;
  }
}

TEST(CalorinEngineTest, FrequencyInputUsesTheCurveOrTheCubic) {
  korvane::CCalibCalorin calibration;  // a new installation: RTD input, no curve
  calibration.m_nChannel = 5;
  RawAcquisitionRecord first;
  RawAcquisitionRecord second;
  // Channel 5 is the first rate of the second record.
  second.rate[0] = 1000;
  CalorinEngine engine;
  engine.ApplyCalibration(calibration);
  EXPECT_NEAR(engine.Compute(first, second), -28.454366411327, 1e-9);
  // With a rate of 0 only the constant term of the cubic remains.
  EXPECT_NEAR(engine.Compute(first, RawAcquisitionRecord{}), -31.2832881, 1e-9);
}

TEST(CalorinEngineTest, TextInTheDisplayUnitWithTheDecimals) {
  // The record travels through shared block 0, from which Tick has to fetch channel 1, instead of
  // being handed to Compute.
  korvane::CSharedUnprocessedKorvane raw(0);
  ASSERT_TRUE(raw.Create());
  RawAcquisitionRecord record;
  record.analog[0] = 100.0F;
  raw.Write(record);
  korvane::CCalibCalorin calibration;
  calibration.m_nSignalType = 0;
  calibration.m_dLowInput = calibration.m_dHighInput = 0;  // slope 1, offset 0
  calibration.m_nChannel = 1;
  CalorinEngine engine;
  engine.ApplyCalibration(calibration);
  engine.SetDisplayUnit(CTemperature::kFahrenheit);
  engine.SetDecimals(0);
  engine.Start();
  // Slope 1 turns the 100 V into 100 degC, which is 100 * 1.8 + 32 = 212 in the display unit.
  engine.Tick();
  EXPECT_DOUBLE_EQ(engine.Temperature(), 100);
  EXPECT_EQ(engine.TemperatureText(), "212");
  // The text is made anew from the stored temperature, so a change of decimals shows without
  // another tick.
  engine.SetDecimals(2);
  EXPECT_EQ(engine.TemperatureText(), "212.00");
}

TEST(CalorinEngineTest, TickPublishesTheTemperatureInTheInstanceBlock) {
  CalorinEngine engine(3);
  korvane::CCalibCalorin calibration;
  calibration.m_nChannel = 1;
  engine.ApplyCalibration(calibration);
  engine.SetDisplayUnit(CTemperature::kCelsius);
  engine.SetDecimals(3);
  QString shown;
  QObject::connect(&engine, &CalorinEngine::temperatureShown, [&](const QString& text) { shown = text; });
  engine.Start();
  engine.Tick();
  // Opened while the engine still holds its writer; the number matches the engine's instance and
  // ends the mapping name.
  korvane::OSharedTemperature reader(3, korvane::OSharedTemperature::Access::ReadOnly);
  ASSERT_TRUE(reader.Create());
  korvane::SharedTemperatureBlock block;
  reader.Read(block);
  EXPECT_NEAR(block.value, -31.2832881, 1e-9);
  EXPECT_NE(block.stamp, 0U);
  EXPECT_EQ(reader.MappingName(), "KR_SharedTemperature3");
  // The block keeps the full value; only the text is rounded to three decimals.
  EXPECT_EQ(shown, "-31.283");
}

TEST(CalorinEngineTest, DampingAveragesTheLastCountValues) {
  CalorinEngine engine;
  engine.SetDamping(3);
  // Until three values are in, the mean covers those present: (3 + 6) / 2 = 4.5. The fourth value
  // pushes out the 3, leaving (6 + 9 + 12) / 3 = 9.
  EXPECT_DOUBLE_EQ(engine.Damp(3), 3);
  EXPECT_DOUBLE_EQ(engine.Damp(6), 4.5);
  EXPECT_DOUBLE_EQ(engine.Damp(9), 6);
  EXPECT_DOUBLE_EQ(engine.Damp(12), 9);
  // Drops 6 and 9 at once and leaves 12, which the next Damp pushes out, so 20 stands alone.
  engine.SetDamping(0);  // below 1 acts as 1
  EXPECT_EQ(engine.Damping(), 1);
  EXPECT_DOUBLE_EQ(engine.Damp(20), 20);
}

TEST(CalorinUnitsTest, CyclingGoesThroughTheTemperatureUnitsAndBack) {
  EXPECT_EQ(NextTemperatureUnit(CTemperature::kCelsius), CTemperature::kFahrenheit);
  EXPECT_EQ(NextTemperatureUnit(CTemperature::kFahrenheit), CTemperature::kCelsius);
}

TEST(CalorinInstanceTest, InstanceNumbersPickSlotsAndFiles) {
  struct Case {
    int instance;
    int slot;
    const char* name;
    const char* calibration;
  };
  // Instance 5 shares slot 7 with instance 1 but still gets its own name and calibration file.
  const std::vector<Case> cases = {
      {1, 7, "Calorin", "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin.cal"},
      {2, 8, "Calorin2", "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin2.cal"},
      {3, 9, "Calorin3", "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin3.cal"},
      {4, 10, "Calorin4", "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin4.cal"},
      {5, 7, "Calorin5", "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin5.cal"},
  };
  for (const Case& c : cases) {
    const korvane::ProgramCopy instance = korvane::CopyOf(korvane::CopiedProgram::Calorin, c.instance);
    EXPECT_EQ(instance.slot, c.slot) << c.instance;
    EXPECT_EQ(instance.applicationName, c.name);
    EXPECT_EQ(instance.CalibrationPath(), c.calibration);
  }
  EXPECT_EQ(korvane::CopyOf(korvane::CopiedProgram::Calorin, 4).GaugePath(),
            "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin4.gauge");
}

TEST(CalorinInstanceTest, TheFirstNumericParameterAboveZeroIsTheInstance) {
  struct Case {
    std::vector<std::string> arguments;
    int instance;
  };
  // "7abc" counts because it starts with a digit and the text after the number is ignored, while
  // "x5" is passed over. The 20-digit number does not fit an integer, so the fallback 1 stays.
  const std::vector<Case> cases = {
      {{}, 1},
      {{"4"}, 4},
      {{"-platform", "offscreen", "3"}, 3},
      {{"0", "2"}, 2},  // 0 is not an instance
      {{"x5", "7abc"}, 7},
      {{"99999999999999999999"}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CCalorinLineInfo::ParseInstance(c.arguments), c.instance);
  }
}

}  // namespace
}  // namespace calorin
