#include <gtest/gtest.h>

#include <cmath>

#include "shared/calibration/PressureValue.h"

namespace korvane {
namespace {

std::vector<PRESSMULTIPOINTS_T> Points(std::initializer_list<std::pair<double, double>> pressureAndInput) {
  std::vector<PRESSMULTIPOINTS_T> points;
  for (const auto& [pressure, input] : pressureAndInput) points.push_back({pressure, input, 0.0, {}});
  return points;
}

// Values worked out by hand: kPa and bar tables, extension along the end
// segments, equal inputs, and the
// zero/full-scale line for a table of fewer than two points.
TEST(PressureValue, TablesAndTheirFallback) {
  const PressureLine line{0.5, 2.5};  // 10000 psi over 4.0 from 0.5
  struct Case {
    const char* what;
    std::vector<PRESSMULTIPOINTS_T> points;
    std::int32_t unit;
    double x;
    double psi;
  };
  const std::vector<Case> cases = {
      {"kPa inside", Points({{0, 0.0}, {1000, 1.0}}), kPressureKPa, 0.5, 72.51886885},
      {"bar above the last point", Points({{0, 0.0}, {10, 1.0}}), kPressureBar, 2.0, 290.0754754},
      {"psi below the first point", Points({{100, 1.0}, {300, 2.0}}), kPressurePsi, 0.0, -100.0},
      {"equal inputs pass x", Points({{0, 1.0}, {50, 1.0}}), kPressurePsi, 0.75, 0.75},
      {"MPa", Points({{0, 0.0}, {1, 1.0}}), kPressureMPa, 1.0, 145.0377377},
      {"unknown unit is psi", Points({{0, 0.0}, {1, 1.0}}), 9, 1.0, 1.0},
      {"one point: the line", Points({{7, 1.0}}), kPressurePsi, 2.5, 5.0},
      {"no points: the line", {}, kPressurePsi, 4.5, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(MultipointPressure(c.points, c.unit, c.x, line), c.psi, 1e-7);
  }
}

TEST(PressureValue, LineFromSettingsRefusesAZeroSpan) {
  TransducerSettings s;
  s.dFullScalePressure = 2000.0;
  s.dFullScaleVoltage = 4.5;
  s.dZeroVoltage = 0.3;
  PressureLine line;
  ASSERT_TRUE(PressureLine::FromSettings(s, line));
  EXPECT_NEAR(line.dGain, 476.1904762, 1e-7);
  EXPECT_DOUBLE_EQ(line.Value(0.3), 0.0);
  s.dFullScaleVoltage = 0.3;
  EXPECT_FALSE(PressureLine::FromSettings(s, line));
  EXPECT_NEAR(line.dGain, 476.1904762, 1e-7);  // kept
}

// Np = 1, Nt = 0, C = {10, 2}: 20 at a pressure input of 5 whatever the
// temperature; offsets and scales apply before the powers.
TEST(PressureValue, QuartzPolynomial) {
  QuartzdyneCoefficients c;
  EXPECT_EQ(QuartzdynePressure(c, 5.0, 1.0), 0.0);  // none loaded
  c.nPressOrder = 1;
  c.dPressScale = 1.0;
  c.dTempScale = 1.0;
  c.aryCoefficients = {10.0, 2.0};
  EXPECT_DOUBLE_EQ(QuartzdynePressure(c, 5.0, 123.0), 20.0);
  c.nTempOrder = 1;
  c.nPressOffset = 100;
  c.dPressScale = 0.5;
  c.nTempOffset = 10;
  c.dTempScale = 0.1;
  c.aryCoefficients = {1.0, 2.0, 3.0, 4.0};  // (1 + 2t') + p'(3 + 4t')
  EXPECT_DOUBLE_EQ(QuartzdynePressure(c, 300.0, 60.0), 2311.0);
}

}  // namespace
}  // namespace korvane
