#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Ringmar/NeedleScale.h"

namespace ringmar {
namespace {

TEST(NeedleScale, AngleFollowsTheScaleAndStopsAtItsEnds) {
  struct Case {
    double value;
    double angle;
  };
  const Case cases[] = {
      {-7.0, 165.0}, {-5.0, 165.0}, {-2.5, 127.5}, {0.0, 90.0},
      {2.5, 52.5},   {5.0, 15.0},   {9.0, 15.0},   {std::numeric_limits<double>::quiet_NaN(), 165.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NeedleAngle(c.value), c.angle) << c.value;
  }
}

TEST(NeedleScale, ValueIsGainTimesOffsetOutsideTheDeadBand) {
  struct Case {
    double raw, zero, gain, needle;
  };
  const Case cases[] = {
      {1.004, 1.0, 2.0, 0.0},  // within 0.005 of the zero: exactly 0
      {0.996, 1.0, 2.0, 0.0}, {1.0, 1.0, 50.0, 0.0}, {1.006, 1.0, 2.0, 2.0 * (1.006 - 1.0)},
      {0.5, 1.0, 2.0, -1.0},  {3.0, 0.0, 1.0, 3.0},  {-3.0, 0.0, 0.1, -0.3},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NeedleValue(c.raw, c.zero, c.gain), c.needle) << c.raw << " " << c.zero;
  }
}

TEST(NeedleScale, SliderToGainAndBack) {
  struct Case {
    int position, maxGain;
    double gain;
    int back;  // the slider's position for that gain
  };
  const Case cases[] = {
      {0, 2, 0.1, 5},  // position 0 would give no needle at all: 0.1
      {50, 2, 1.0, 50}, {100, 2, 2.0, 100}, {10, 10, 1.0, 10}, {1, 1, 0.01, 1}, {100, 100, 100.0, 100},
  };
  for (const Case& c : cases) {
    const double gain = GainFromSlider(c.position, c.maxGain);
    EXPECT_DOUBLE_EQ(gain, c.gain) << c.position;
    EXPECT_EQ(SliderPosition(gain, c.maxGain), c.back) << c.position;
  }
  // A gain above the maximum pins the slider at its end, never past it.
  EXPECT_EQ(SliderPosition(5.0, 2), 100);
  EXPECT_EQ(SliderPosition(-1.0, 2), 0);
}

}  // namespace
}  // namespace ringmar
