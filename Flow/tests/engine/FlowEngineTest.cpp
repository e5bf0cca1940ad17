/*
 * Checks the flow computation with hand-made acquisition records, and the window layout with plain
 * rectangles. An engine test sets the calibration, has the coefficients computed, lets a reset
 * take the starting count where the volume needs one, and then computes from changed records. That
 * order matters, because the volume is the count since the reset times the volume per pulse. One
 * test goes through the shared blocks instead of passing records directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Flow/FlowEngine.h"
#include "Flow/FlowLayout.h"
#include "shared/blocks/CSharedFlow.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"

namespace rivulon {
namespace {

using korvane::RawAcquisitionRecord;

// One record from each box, handed over together because a calibration may take the rate from one
// box and the volume from the other.
struct Records {
  RawAcquisitionRecord first;
  RawAcquisitionRecord second;
};

// Channel c's values: 1 to 4 in the first record, 5 to 8 in the second.
void SetChannel(Records& r, int channel, float volts, double rate, std::uint32_t total) {
  RawAcquisitionRecord& record = channel <= 4 ? r.first : r.second;
  // Each record holds four channels, so channel 7 lands at index 2 of the second one.
  const int i = (channel - 1) % 4;
  record.analog[i] = volts;
  record.rate[i] = rate;
  record.total[i] = total;
}

void SetAnalog(FlowEngine& engine, int rateChannel, int volumeChannel) {
  korvane::CCalibFlow& c = engine.Calibration();
  c.m_nSignalMode = FlowEngine::kRateAnalog;
  c.m_nRateChannel = rateChannel;
  c.m_nVolumeChannel = volumeChannel;
  // 1 V stands for 0 and 5 V for 4 m3/s, so the rate is the volts minus 1; each pulse is worth 0.5
  // m3.
  c.m_Analog = {1.0, 0.0, 5.0, 4.0, korvane::CVolume::kCubicMetre, korvane::CElapsedTime::kSec, 0.5};
  // The points above are input; the slope and the volume per pulse in m3 are derived from them
  // here, so a later change to the calibration needs this call again.
  engine.ComputeCoefficients();
}

TEST(FlowEngine, RateFromVoltsAndVolumeFromPulsesAcrossACounterWrap) {
  FlowEngine engine;
  SetAnalog(engine, 2, 7);
  Records r;
  SetChannel(r, 7, 0.0f, 0.0, 0xFFFFFFF0U);
  // The reset fixes the count from which the volume is measured, so it has to see the record
  // before the counter wraps.
  engine.ResetVolume(r.first, r.second);
  SetChannel(r, 2, 3.0f, 0.0, 0);
  SetChannel(r, 7, 0.0f, 0.0, 0x10U);  // 0x20 pulses later, past 2^32
  engine.Compute(r.first, r.second);
  EXPECT_DOUBLE_EQ(engine.Rate(), 2.0);  // (3 V - 1 V) * 1 m3/s per volt
  // 32 pulses * 0.5 m3.
  EXPECT_DOUBLE_EQ(engine.Volume(), 16.0);

  // Channel 7 is the second box's; the first record's third channel is ignored.
  SetChannel(r, 3, 0.0f, 0.0, 0xFFFFFFFFU);
  // Channels 3 and 7 share index 2, so taking the count from the wrong record would change the
  // volume here.
  engine.Compute(r.first, r.second);
  EXPECT_DOUBLE_EQ(engine.Volume(), 16.0);
}

TEST(FlowEngine, RateFromPulsesUsesTheCountedVolumePerPulse) {
  FlowEngine engine;
  korvane::CCalibFlow& c = engine.Calibration();
  c.m_nSignalMode = FlowEngine::kRatePulse;
  c.m_nVolumeChannel = 1;
  // 100 L measured over 400 pulses gives 0.25 L per pulse.
  c.m_Pulse = {100.0, 400.0, korvane::CVolume::kLitre, korvane::CElapsedTime::kSec, 9.0};
  engine.ComputeCoefficients();
  EXPECT_DOUBLE_EQ(c.m_Pulse.dVolumeIncrement, 0.25);  // replaces the typed 9
  Records r;
  SetChannel(r, 1, 0.0f, 40.0, 8);
  // No reset came before, so the count starts at zero and all 8 pulses make volume.
  engine.Compute(r.first, r.second);
  EXPECT_DOUBLE_EQ(engine.Rate(), 0.01);     // 40 pulses/s * 0.25 L
  EXPECT_DOUBLE_EQ(engine.Volume(), 0.002);  // 8 * 0.25 L

  c.m_Pulse.dTotalPulses = 0.0;  // no pulses counted: the volume per pulse stays
  engine.ComputeCoefficients();
  engine.Compute(r.first, r.second);
  EXPECT_DOUBLE_EQ(engine.Volume(), 0.002);
}

TEST(FlowEngine, ADegenerateAnalogCalibrationKeepsThePreviousCoefficients) {
  FlowEngine engine;
  SetAnalog(engine, 1, 2);
  const double slope = engine.Calibration().m_dSlope;
  // Each entry differs from a usable calibration in one way. NaN compares false with everything,
  // so a plain test for low not below high would let it through.
  const korvane::FlowAnalogCalibration bad[] = {
      {2.0, 0.0, 2.0, 4.0, 114, 64, 1.0},  // equal volts
      {1.0, 3.0, 5.0, 3.0, 114, 64, 1.0},  // equal rates
      {5.0, 0.0, 1.0, 4.0, 114, 64, 1.0},  // reversed volts
      {1.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 4.0, 114, 64, 1.0}};
  for (const auto& analog : bad) {
    engine.Calibration().m_Analog = analog;
    engine.ComputeCoefficients();
    EXPECT_DOUBLE_EQ(engine.Calibration().m_dSlope, slope);
    // The refused entries carry 1 m3 per pulse, so 0.5 shows that the volume per pulse is kept
    // along with the slope.
    EXPECT_DOUBLE_EQ(engine.Calibration().m_dVolumeIncrementM3, 0.5);
  }
}

TEST(FlowEngine, TextsInTheDisplayUnitsAndDecimals) {
  FlowEngine engine;
  SetAnalog(engine, 1, 2);
  Records r;
  // 1.001 V is 0.001 m3/s, which is 1 L/s, 60 L/min or 3.6 m3/hr.
  SetChannel(r, 1, 1.001f, 0.0, 0);
  const struct {
    FlowDisplay display;
    const char* rate;
  } cases[] = {
      {{korvane::CVolume::kCubicMetre, korvane::CElapsedTime::kSec, korvane::CVolume::kLitre, 0, 3}, "1"},
      {{korvane::CVolume::kCubicMetre, korvane::CElapsedTime::kMin, korvane::CVolume::kLitre, 0, 3}, "60"},
      {{korvane::CVolume::kCubicMetre, korvane::CElapsedTime::kSec, korvane::CVolume::kLitre, 4, 3},
       "1.0000"},
      {{korvane::CVolume::kCubicMetre, korvane::CElapsedTime::kHr, korvane::CVolume::kCubicMetre, 2, 3},
       "3.60"},
  };
  // Computed once before the loop: a change of display alone has to change the texts.
  engine.Compute(r.first, r.second);
  ASSERT_NEAR(engine.Rate(), 0.001, 1e-7);
  for (const auto& c : cases) {
    engine.SetDisplay(c.display);
    EXPECT_EQ(engine.RateText(), c.rate);
  }
  EXPECT_EQ(engine.VolumeText(), "0.000");
  // The units are those of the volume, the time and the rate's volume, in that order; litre and
  // barrel differ so that a mix-up shows.
  engine.SetDisplay({korvane::CVolume::kLitre, korvane::CElapsedTime::kDay, korvane::CVolume::kBarrel, 3, 1});
  EXPECT_EQ(engine.RateUnitText(), "bbl/day");
  EXPECT_EQ(engine.VolumeUnitText(), "L");
}

TEST(FlowEngine, EachTickPublishesRateAndVolumeInTheInstancesBlock) {
  korvane::CSharedUnprocessedKorvane raw(0);
  ASSERT_TRUE(raw.Create());
  Records r;
  SetChannel(r, 1, 3.0f, 0.0, 100);
  SetChannel(r, 2, 0.0f, 0.0, 100);
  raw.Write(r.first);
  // Instance 3's block; instance 1 would publish in "KR_SharedFlow".
  FlowEngine published(3);
  SetAnalog(published, 1, 2);
  published.Start();
  published.ResetVolume();
  // Index 1 is channel 2, the volume channel: 10 pulses after the reset make 5 m3.
  r.first.total[1] = 110;
  raw.Write(r.first);
  QString shownRate;
  QObject::connect(&published, &FlowEngine::valuesShown,
                   [&](const QString& rate, const QString&) { shownRate = rate; });
  korvane::CSharedFlow reader(3);
  // Opened before the tick, so the block can still be read after the engine has stopped.
  ASSERT_TRUE(reader.Create());
  published.Tick();
  published.Stop();
  korvane::SharedFlowBlock block;
  reader.Read(block);
  EXPECT_DOUBLE_EQ(block.rate, 2.0);
  EXPECT_DOUBLE_EQ(block.volume, 5.0);
  EXPECT_EQ(reader.MappingName(), "KR_SharedFlow3");
  EXPECT_EQ(shownRate, "2.000");
}

TEST(FlowLayout, SideBySideWhenLessThanHalfAsHighAsWideElseStacked) {
  const QRect label(10, 30, 200, 20);
  // The size of 1 by 1 plays no part; the layout takes just the top-left corner.
  const QRect readOut(10, 53, 1, 1);
  const FlowLayout wide = FlowLayout::Compute(600, 200, label, readOut);
  EXPECT_TRUE(wide.wide);
  // The exclusive edges are 600 / 2 - 10 = 290 and 200 - 60 = 140, so the last pixels are 289 and
  // 139.
  EXPECT_EQ(wide.rateReadOut, QRect(QPoint(10, 53), QPoint(289, 139)));
  EXPECT_EQ(wide.volumeReadOut, wide.rateReadOut.translated(290, 0));
  EXPECT_EQ(wide.volumeLabel, label.translated(290, 0));
  EXPECT_EQ(wide.rateLabel, label);

  // 250 is not below 150, so the read-outs are stacked; 250 / 2 - 30 = 95 is both the bottom edge
  // and the shift.
  const FlowLayout tall = FlowLayout::Compute(300, 250, label, readOut);
  EXPECT_FALSE(tall.wide);
  EXPECT_EQ(tall.rateReadOut, QRect(QPoint(10, 53), QPoint(279, 94)));
  EXPECT_EQ(tall.volumeReadOut, tall.rateReadOut.translated(0, 95));
  EXPECT_EQ(tall.volumeLabel, label.translated(0, 95));
  EXPECT_FALSE(FlowLayout::Compute(600, 300, label, readOut).wide);  // exactly half: stacked
}

}  // namespace
}  // namespace rivulon
