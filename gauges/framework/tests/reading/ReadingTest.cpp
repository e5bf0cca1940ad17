/*
 * Checks how a reading turns values in the base unit into text, ramp indexes and differences, and
 * how its events drive the thread that plays sounds. Setting a value may pulse an event, the
 * waiting player plays an alias and perhaps a beep, and the sink records both for comparison. A
 * pulse reaches only a thread that is already waiting, so the tests poll the waiter count before
 * they pulse.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "gauges/framework/reading/GaugeReading.h"
#include "gauges/framework/reading/OAlarms.h"
#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "gauges/framework/records/GaugeVariant.h"
#include "platform/messagebox/Prompter.h"
#include "platform/sound/SoundSink.h"
#include "shared/errors/ReportSystemError.h"

namespace gauges {
namespace {

using Played = platform::RecordingSoundSink::Played;

OGauge DefaultGauge(std::int32_t upper = 20000) {
  OGauge gauge = OGauge::BuiltIn(GaugeUnits::Weight(), upper);
  gauge.ApplyStyle(GAUGESTYLE_T::NewStyle());
  return gauge;
}

TEST(GaugeReadingFormats, ReadoutsAndRamp) {
  // The text is at least five characters wide with the minus sign counted in, and longer numbers
  // are not cut. Positive halves round up, while negative values drop their fraction. NaN shows as
  // dashes, and 1e300 stops at the largest 32-bit integer.
  const std::pair<double, const char*> readouts[] = {
      {4.4, "00004"},     {4.5, "00005"}, {-3.7, "-0003"},      {-0.4, "00000"},
      {123456, "123456"}, {NAN, "-----"}, {1e300, "2147483647"}};
  for (auto [value, text] : readouts) EXPECT_EQ(GaugeReading::FormatReadout(value), text) << value;
  // The maximum and difference read-outs round half up below zero too.
  const std::pair<double, const char*> rounded[] = {
      {-3.7, "-0003"}, {4.5, "00005"}, {-1.4, "00000"}, {-1.6, "-0001"}};
  for (auto [value, text] : rounded) EXPECT_EQ(GaugeReading::FormatRounded(value), text) << value;
  // -1.4 tells the two formatters apart: dropping the fraction gives -1, while FormatRounded adds
  // a half and cuts -0.9 to 0.
  EXPECT_EQ(GaugeReading::FormatReadout(-1.4), "-0001");

  GaugeReading reading(GaugeUnits::Weight(), DefaultGauge(1000));
  // The ramp spreads the last quarter of the scale, 750 to 1000 here, over indexes 0 to 63. 875
  // lies halfway and gives 32; values outside the quarter hold at the nearer end.
  const std::pair<double, int> ramp[] = {{0, 0},     {750, 0},   {875, 32}, {999.9, 63},
                                         {1000, 63}, {5000, 63}, {-7, 0}};
  for (auto [value, index] : ramp) EXPECT_EQ(reading.RampIndex(value), index) << value;
  reading.SetGauge(DefaultGauge(0));  // equal limits: no division by zero reaches an index
  EXPECT_EQ(reading.RampIndex(-1), 0);
  EXPECT_EQ(reading.RampIndex(0), 63);
  EXPECT_EQ(reading.AlarmFraction(), 0);
}

TEST(GaugeReadingValues, UnitsMaximumAndMarker) {
  OGauge kN = DefaultGauge(10);
  kN.unitIndex = 3;
  kN.alarmValue = 5;
  GaugeReading reading(GaugeUnits::Weight(), kN);
  reading.SetValue(2248.0894);  // lbf: 10 kN
  EXPECT_NEAR(reading.CurrentDisplayValue(), 10.0, 1e-3);
  EXPECT_NEAR(reading.AlarmFraction(), 0.5, 1e-6);
  // The marker takes the value in force when it is set, here 10 kN, so the later zero reads 10
  // below it.
  reading.SetMarker(true);
  reading.SetValue(0);
  EXPECT_NEAR(reading.Difference(), -10.0, 1e-3);
  reading.SetMaximumDisplayValue(7.5);
  EXPECT_EQ(reading.MaximumDisplayValue(), 7.5);
}

class AlarmEvents : public ::testing::Test {
 protected:
  // Steps a reading through values with the alarm player listening; before
  // each one waits until the player waits, so that a pulse cannot be lost
  // to timing.
  std::vector<Played> Run(OGauge gauge, std::initializer_list<double> values, std::size_t expected) {
    platform::RecordingSoundSink sounds;
    GaugeReading reading(GaugeUnits::Weight(), gauge);
    OAlarms alarms(sounds, GaugeVariant::Heftor().beepAfterSound);
    alarms.Start(reading.OverScaleEvent(), reading.AlarmEvent());
    for (double v : values) {
      WaitForWaiter(reading);
      reading.SetValue(v);
      WaitForWaiter(reading);
    }
    // The result is not checked here, because missing sounds show when the caller compares the
    // list. Stop comes first so that the thread adds nothing while the list is read.
    sounds.waitFor(expected, 2000);
    alarms.Stop();
    return sounds.played();
  }
  static void WaitForWaiter(GaugeReading& reading) {
    for (int i = 0; i < 2000 && reading.OverScaleEvent().waiterCount() == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

const Played kOverScale{"OverScale", 0, 0}, kAlarm{"Alarm", 0, 0}, kBeep{"", 3000, 3000};

// A crossing needs the previous value below the limit and the new one at or above it. 1010 pulses,
// 1200 and the fall to 1000 do not, and after 900 the return to exactly 1000 pulses again.
TEST_F(AlarmEvents, OnlyUpwardCrossingsPulse) {
  EXPECT_EQ(Run(DefaultGauge(1000), {990, 1010, 1200, 1000, 900, 1000}, 4),
            (std::vector<Played>{kOverScale, kBeep, kOverScale, kBeep}));
  OGauge armed = DefaultGauge(1000);
  armed.alarmEnabled = 1;
  armed.alarmValue = 500;
  EXPECT_EQ(Run(armed, {100, 600, 700, 400, 500}, 4), (std::vector<Played>{kAlarm, kBeep, kAlarm, kBeep}));
  armed.alarmEnabled = 0;
  EXPECT_EQ(Run(armed, {100, 600}, 0), std::vector<Played>{});
  // A value that is not a number neither pulses nor breaks the next crossing.
  EXPECT_EQ(Run(DefaultGauge(1000), {900, NAN, 1100}, 2), (std::vector<Played>{kOverScale, kBeep}));
}

TEST_F(AlarmEvents, UnitsConvertBeforeComparing) {
  OGauge kN = DefaultGauge(10);  // 10 kN is about 2248 lbf
  kN.unitIndex = 3;
  EXPECT_EQ(Run(kN, {2000, 2300}, 2), (std::vector<Played>{kOverScale, kBeep}));
}

TEST(OAlarmsThread, PlaysTheAliasAndBeepsAndDropsPulsesWhilePlaying) {
  platform::RecordingSoundSink sink;
  platform::Event over, alarm;
  OAlarms alarms(sink, true);
  alarms.Start(over, alarm);
  auto waitForWaiter = [&] {
    for (int i = 0; i < 2000 && over.waiterCount() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  // Holding the beep keeps the player busy after its first alias, so the pulses meant to be lost
  // do not depend on timing.
  sink.holdBeeps();
  waitForWaiter();
  over.pulse();
  alarm.pulse();  // same tick: the first in list order wins, this one is lost
  ASSERT_TRUE(sink.waitFor(2));
  alarm.pulse();  // while the beep sounds: lost
  over.pulse();
  sink.release();
  // The player must be waiting again before the next pulse, or that one would be lost too. The
  // count given to waitFor includes the earlier sounds, hence 4.
  waitForWaiter();
  alarm.pulse();
  ASSERT_TRUE(sink.waitFor(4));
  alarms.Stop();
  EXPECT_EQ(sink.played(), (std::vector<Played>{kOverScale, kBeep, kAlarm, kBeep}));
}

TEST(OAlarmsThread, PressureFormDoesNotBeepAndAFailedSoundIsReported) {
  platform::ScopedRecordingPrompter boxes;
  platform::RecordingSoundSink sink;
  sink.failAliasesWith(EIO);
  platform::Event over, alarm;
  {
    // The block ends the player's life before the records are compared. The box is awaited inside
    // it because the sound can be recorded before its failure is reported.
    OAlarms alarms(sink, GaugeVariant::Baromix().beepAfterSound);
    alarms.Start(over, alarm);
    for (int i = 0; i < 2000 && alarm.waiterCount() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    alarm.pulse();
    ASSERT_TRUE(sink.waitFor(1));
    for (int i = 0; i < 2000 && boxes->shown().empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(sink.played(), std::vector<Played>{kAlarm});
  ASSERT_EQ(boxes->texts().size(), 1u);
  EXPECT_EQ(boxes->texts()[0], korvane::SystemErrorText(EIO));
}

// A box from a worker thread waits for the user-interface thread, as the
// program's prompter marshals it; here it waits until it is cancelled (or
// gives up after five seconds, which tells that nothing cancelled it).
class WaitingPrompter : public platform::Prompter {
 public:
  int messageBox(const std::string&, const std::string&, unsigned) override {
    std::unique_lock lock(lock_);
    shown_ = true;
    changed_.notify_all();
    // Waiting releases the lock, so cancelPending can get in. The predicate's value is kept: true
    // after a cancel, false when the five seconds run out.
    answered_ = changed_.wait_for(lock, std::chrono::seconds(5), [&] { return cancelled_; });
    return platform::mb::IDCANCEL;
  }
  void cancelPending() override {
    std::lock_guard lock(lock_);
    cancelled_ = true;
    changed_.notify_all();
  }
  bool WaitShown() {
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return shown_; });
  }
  bool Answered() {
    std::lock_guard lock(lock_);
    return answered_;
  }

 private:
  // Guards the three flags. One condition variable serves both the box and the test, hence
  // notify_all.
  std::mutex lock_;
  std::condition_variable changed_;
  bool shown_ = false, cancelled_ = false, answered_ = false;
};

TEST(OAlarmsThread, StoppingWhileItsErrorBoxWaitsEndsTheBox) {
  auto prompter = std::make_shared<WaitingPrompter>();
  platform::setPrompter(prompter);
  platform::RecordingSoundSink sink;
  sink.failAliasesWith(EIO);
  platform::Event over, alarm;
  OAlarms alarms(sink, false);
  alarms.Start(over, alarm);
  for (int i = 0; i < 2000 && over.waiterCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  over.pulse();
  // The box must be open before Stop is called, as the test is about ending a box that already
  // waits.
  ASSERT_TRUE(prompter->WaitShown());
  alarms.Stop();
  platform::setPrompter(nullptr);
  EXPECT_TRUE(prompter->Answered());
}

}  // namespace
}  // namespace gauges
