// Depth, speed, direction and odometer of one channel, the vertical depth
// and the line stretch, with numbers worked out by hand.
#include <gtest/gtest.h>

#include "Fathomel/channels/ODepthSpeed.h"
#include "Fathomel/channels/OTVD.h"
#include "Fathomel/settings/EncoderPageData.h"
#include "Fathomel/stretch/CLineStretch.h"

namespace fathomel {
namespace {

// Feeds hand-picked encoder counts and timestamps into a depth channel and compares the resulting
// depth, odometer, speed and direction with figures worked out by hand. Later tests give an
// encoder page, a depth table and a line stretch object known inputs in the same way. The samples
// form a sequence: what a channel makes of a count depends on the counts and times stored before
// it, and on a hold counter that the caller owns and passes by reference. Times are in units of
// 100 ns, so adding 10000 to this start moves one millisecond on.
constexpr platform::FileTime kT0 = 133000000000000000ULL;

// With the default scale one count is a millimetre, so 1000 counts make one metre and expected
// depths can be read straight off the counts.
ODepthSpeed Channel(double scale = 0.001, double offset = 0.0, bool reverse = false) {
  ODepthSpeed channel;
  channel.SetScale(scale, offset);
  channel.m_bReverse = reverse;
  return channel;
}

TEST(ODepthSpeed, AcceptsTwiceTheCountsOfAMetreAndHoldsOnALargerJump) {
  ODepthSpeed channel = Channel();
  // At 0.001 m per count a metre is 1000 counts. The largest step accepted below is twice this
  // field, 2000 counts.
  EXPECT_EQ(channel.m_nMaxStep, 1000u);
  std::uint32_t hold = 0;
  channel.AddSample(1000, kT0, hold);  // first sample: no check, no odometer
  EXPECT_DOUBLE_EQ(channel.m_dDepth, 1.0);
  EXPECT_EQ(channel.m_dOdometer, 0.0);
  // Exactly at the limit, which is still accepted: the check refuses a step only when it is
  // greater than 2000.
  channel.AddSample(3000, kT0 + 10000, hold);  // 2000 counts: accepted
  EXPECT_DOUBLE_EQ(channel.m_dDepth, 3.0);
  EXPECT_DOUBLE_EQ(channel.m_dOdometer, 2.0);
  channel.AddSample(5001, kT0 + 20000, hold);  // 2001 counts: dropped, hold of ring size + 3
  EXPECT_EQ(hold, 23u);
  EXPECT_DOUBLE_EQ(channel.m_dDepth, 3.0);
  // The refused count was not stored, so the newest entry is still the last accepted one.
  EXPECT_EQ(channel.LatestCounts(), 3000);
  // While the hold runs counts are stored but not evaluated.
  channel.AddSample(5001, kT0 + 30000, hold);
  // Storing during the hold moves the reference for the next step. The 5002 below is therefore
  // compared with 5001, a step of one count, and not with 3000, which would be refused again.
  EXPECT_EQ(channel.LatestCounts(), 5001);
  EXPECT_DOUBLE_EQ(channel.m_dDepth, 3.0);
  hold = 0;  // the acquisition thread counted it down
  channel.AddSample(5002, kT0 + 40000, hold);
  EXPECT_DOUBLE_EQ(channel.m_dDepth, 5.002);
  // 2.0 m from the accepted step plus 0.001 m for the single count from 5001 to 5002.
  EXPECT_DOUBLE_EQ(channel.m_dOdometer, 2.001);  // the jump itself never reaches the odometer
}

TEST(ODepthSpeed, ReverseNegatesCountsWithinTwentyFourBits) {
  ODepthSpeed channel = Channel(0.001, 0.0, true);
  std::uint32_t hold = 0;
  // Minus one within 24 bits is 0xFFFFFF, or 16777215 counts, which at 0.001 m per count gives the
  // depth of 16777.215 m.
  channel.AddSample(1, kT0, hold);
  EXPECT_EQ(channel.LatestCounts(), 0xFFFFFF);
  EXPECT_DOUBLE_EQ(channel.m_dDepth, 16777.215);
  channel.AddSample(0xFFFFFFFFu, kT0 + 10000, hold);  // the box's -1 reversed is 1: a wrap of 24 bits
  // The step is judged on the plain values, from 16777215 down to 1. It counts as a jump although
  // the two are 2 counts apart across the wrap.
  EXPECT_EQ(hold, 23u);
}

// The ring holds 20 entries, so the 21st sample overwrites the one for k = 0. Speed is the
// distance between the newest and oldest entries, divided by their time difference and scaled by
// the 600000000 time units in a minute.
TEST(ODepthSpeed, SpeedIsTakenOverTheWholeRing) {
  ODepthSpeed channel = Channel();
  std::uint32_t hold = 0;
  // 10 counts per millisecond: 10 m/s, 600 m/min.
  for (std::uint32_t k = 0; k <= 20; ++k) channel.AddSample(1000 + 10 * k, kT0 + 10000ULL * k, hold);
  // Newest k = 20, oldest k = 1: 190 counts in 19 ms.
  EXPECT_DOUBLE_EQ(channel.m_dSpeed, 190 * 0.001 * 600000000.0 / 190000.0);
  EXPECT_DOUBLE_EQ(channel.m_dSpeed, 600.0);
  EXPECT_EQ(channel.m_nDirection, kDepthIncreasing);

  // Same count newest and oldest: speed 0, stationary, whatever lies between.
  ODepthSpeed still = Channel();
  // The sample of 1500 steps by 500 counts each way, below the limit of 2000, so no hold starts
  // and it does enter the ring.
  for (std::uint32_t k = 0; k <= 20; ++k) still.AddSample(k == 10 ? 1500 : 1000, kT0 + 10000ULL * k, hold);
  EXPECT_EQ(still.m_dSpeed, 0.0);
  EXPECT_EQ(still.m_nDirection, kStationary);
}

TEST(ODepthSpeed, UntilTheRingIsFullTheZeroEntryMakesTheSpeedTiny) {
  ODepthSpeed channel = Channel();
  std::uint32_t hold = 0;
  // The unused ring entries have count 0 and time 0. After two samples the span is 1.01 m over the
  // whole of kT0, about 4.6e-9 m/min: positive, so the direction is already right, but far below
  // any real speed.
  channel.AddSample(1000, kT0, hold);
  channel.AddSample(1010, kT0 + 10000, hold);
  EXPECT_GT(channel.m_dSpeed, 0.0);
  EXPECT_LT(channel.m_dSpeed, 1e-3);
  EXPECT_EQ(channel.m_nDirection, kDepthIncreasing);
}

// The count is the depth less the offset, divided by the scale, cut to a whole number, negated
// when reversed and kept to 24 bits. For example 12.3456 / 0.001 gives 12345, and (-50 + 100) /
// 0.5 gives 100.
TEST(ODepthSpeed, CountsForADepthAreTwentyFourBitsForTheBox) {
  struct Case {
    double scale, offset;
    bool reverse;
    double depth;
    std::uint32_t counts;
  };
  const Case cases[] = {
      {0.001, 0.0, false, 12.3456, 12345},
      {0.001, 0.0, false, -1.0, 0xFFFC18},  // below the offset: two's complement of -1000
      {0.001, 0.0, true, 1.0, 0xFFFC18},    // reversed
      {0.5, -100.0, false, -50.0, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Channel(c.scale, c.offset, c.reverse).CountsForDepth(c.depth), c.counts) << c.depth;
  }
}

TEST(ODepthSpeed, SetScaleRefusesScalesThatAreNotPositiveAndFinite) {
  ODepthSpeed channel = Channel(0.001, 2.0);
  // The last two values are infinity and not-a-number. Not-a-number fails every ordered
  // comparison, so a check for "zero or less" alone would let it through.
  for (double scale : {0.0, -0.5, 1.0 / 0.0, 0.0 / 0.0}) {
    channel.SetScale(scale, 7.0);
    EXPECT_EQ(channel.m_dScale, 0.001);
    // A refused scale takes its offset down with it: the 7.0 is not stored either, so the pair
    // stays consistent.
    EXPECT_EQ(channel.m_dOffset, 2.0);
  }
}

// No samples are added here: the sign of the speed passed in is enough to set the direction.
TEST(ODepthSpeed, SetFromPrimaryTakesTheDirectionFromTheSpeed) {
  ODepthSpeed channel;
  channel.SetFromPrimary(12.0, 0.0);
  EXPECT_EQ(channel.m_nDirection, kStationary);
  channel.SetFromPrimary(12.0, -3.0);
  EXPECT_EQ(channel.m_nDirection, kDepthDecreasing);
}

TEST(EncoderPageData, DistancePerRevolution) {
  EncoderPageData page = EncoderPageData::Defaults(500);
  page.m_bStraightLineCounter = 0;  // 1.0 m circumference plus a 1 cm line
  // The circumference is turned into a diameter, the line's thickness of 0.01 m is added once, and
  // the sum is turned back: about 1.0314 m per revolution.
  EXPECT_NEAR(page.GetDistancePerRev(), (1 / 3.141592654 + 0.01) * 3.141592654, 1e-12);
  page.m_bStraightLineCounter = 1;
  // For a straight line counter the line's thickness is left out, so the wheel's own circumference
  // is the result.
  EXPECT_DOUBLE_EQ(page.GetDistancePerRev(), 1.0);
  page.m_dWheelSize = 12;
  page.m_nWheelSizeUnit = 3;
  page.m_nWheelSizeKind = 1;  // a 12 in diameter
  // 12 inches are 0.3048 m. The straight line setting from above still holds, so no line thickness
  // enters.
  EXPECT_NEAR(page.GetDistancePerRev(), 0.3048 * 3.141592654, 1e-12);
  EXPECT_EQ(EncoderPageData().GetDistancePerRev(), 0.0);  // a new page: no revolutions ratio
}

// The sign of the measured counts says whether the present direction is wrong. Negative counts
// flip the reverse flag and positive ones leave it, so a page already reversed goes back to 0 on
// -1200. The pulses are stored without their sign.
TEST(EncoderPageData, CalibrationKeepsAnExistingReverse) {
  struct Case {
    std::uint32_t reverse;
    std::int32_t counts;
    std::uint32_t wantReverse, wantPulses;
  };
  for (const Case& c :
       {Case{0, 1200, 0, 1200}, Case{0, -1200, 1, 1200}, Case{1, 1200, 1, 1200}, Case{1, -1200, 0, 1200}}) {
    EncoderPageData page = EncoderPageData::Defaults(500);
    page.m_bReverse = c.reverse;
    // Starts from a diameter so that the check for kind 0 below shows the calibration switching
    // the page to a circumference.
    page.m_nWheelSizeKind = 1;
    EXPECT_TRUE(page.ApplyCalibration(c.counts, 3.0, 1));
    EXPECT_EQ(page.m_bReverse, c.wantReverse) << c.counts;
    EXPECT_EQ(page.m_nPulsesPerRev, c.wantPulses);
    EXPECT_EQ(page.m_dWheelSize, 3.0);
    EXPECT_EQ(page.m_nWheelSizeUnit, 1);
    EXPECT_EQ(page.m_nWheelSizeKind, 0);
  }
}

TEST(EncoderPageData, NoScaleFromZeroPulsesOrANonPositiveDistance) {
  const std::pair<std::int32_t, double> refused[] = {{0, 3.0}, {1200, 0.0}, {1200, -3.0}, {1200, 0.0 / 0.0}};
  for (auto [counts, distance] : refused) {
    EncoderPageData page = EncoderPageData::Defaults(500);
    EXPECT_FALSE(page.ApplyCalibration(counts, distance, 0));
    // A refusal leaves the page as it was, with the 500 pulses and the 1.0 wheel of its defaults.
    EXPECT_EQ(page.m_nPulsesPerRev, 500u);
    EXPECT_EQ(page.m_dWheelSize, 1.0);
  }
  EXPECT_TRUE(EncoderPageData::Defaults(500).HasUsableScale());
  EXPECT_FALSE(EncoderPageData::Defaults(0).HasUsableScale());
  EXPECT_FALSE(EncoderPageData().HasUsableScale());  // a new page: no revolutions ratio
}

TEST(OTVD, FewerThanTwoPairsGiveTheMeasuredDepth) {
  OTVD tvd;
  tvd.Update(123.4);
  EXPECT_EQ(tvd.m_dLastVertical, 123.4);
  // One pair gives no slope to interpolate with, so 150 stays 150 even though the pair maps 100 to
  // 90.
  tvd.SetPairs({{100.0, 90.0}});
  tvd.Update(150.0);
  EXPECT_EQ(tvd.m_dLastVertical, 150.0);
}

TEST(OTVD, InterpolatesBetweenPairsAndCarriesTheEndSlopeOn) {
  OTVD tvd;
  tvd.SetPairs({{0.0, 0.0}, {100.0, 100.0}, {200.0, 150.0}});
  // 150 lies halfway along the second segment, giving 125. Past the end its slope of 0.5
  // continues: 150 + 100 * 0.5 = 200. Before the start the first slope of 1 gives -10.
  const std::pair<double, double> cases[] = {{50.0, 50.0}, {150.0, 125.0}, {300.0, 200.0}, {-10.0, -10.0}};
  for (auto [measured, vertical] : cases) {
    tvd.Update(measured);
    EXPECT_DOUBLE_EQ(tvd.m_dLastVertical, vertical) << measured;
  }
}

TEST(CLineStretch, CompensatesWithTheDefaultELine) {
  CLineStretch line;
  line.SetLine(CLineStretch::kELine, 0.25);
  // Must follow SetLine, which puts the polynomial's coefficient in this place.
  line.SetCoefficient(1.94);
  EXPECT_DOUBLE_EQ(line.m_dK, 1.94e-6);
  // The stretch factor is 1 + 5000 * 1.94e-6 = 1.0097, applied to 10000.
  EXPECT_NEAR(line.Compensate(10000.0, 5000.0), 10097.0, 1e-9);
  EXPECT_LT(line.Compensate(10000.0, -5000.0), 10000.0);  // a negative weight shortens it
  line.SetCoefficient(0);
  EXPECT_EQ(line.Compensate(1234.5, 9999.0), 1234.5);
}

TEST(CLineStretch, PolynomialsGiveTheCoefficientFromTheDiameter) {
  CLineStretch line;
  line.SetLine(CLineStretch::kELine, 0.25);
  // The terms are the cube, square and first power of 0.25, then the constant.
  EXPECT_NEAR(line.m_dCoefficient, -236.2 * 0.015625 + 270.768 * 0.0625 - 106.914 * 0.25 + 15.4364, 1e-12);
  line.SetLine(CLineStretch::kSlickline, 0.1);
  EXPECT_NEAR(line.m_dCoefficient, 106.494 * 0.01 - 3.30395 + 2.81337, 1e-12);
  // The divisor follows from the unit in the label: 12 inches to the foot, times 100 ft, times 100
  // lbF.
  EXPECT_DOUBLE_EQ(line.m_dK, line.m_dCoefficient / 120000.0);
  EXPECT_STREQ(line.CoefficientUnitLabel(), "(in/100ft/100lbF)");
  line.SetLine(7, 0.1);  // unknown type: kept, no polynomial, coefficient unchanged
  // The type stays the last known one while its polynomial is emptied. An empty polynomial
  // evaluates to 0.
  EXPECT_EQ(line.m_nLineType, CLineStretch::kSlickline);
  EXPECT_TRUE(line.m_polynomial.IsEmpty());
  EXPECT_EQ(CPolynomial().Evaluate(3.0), 0.0);
}

}  // namespace
}  // namespace fathomel
