#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "FaceRig.h"
#include "platform/prompter/Prompter.h"
#include "shared/errors/ReportSystemError.h"

namespace gauges {
namespace {

using test::DefaultGauge;
using test::FaceRig;
using Played = platform::RecordingSoundSink::Played;

QRgb RampRgb(int index) { return qRgb(4 * index, 0, 255 - 4 * index); }

// Point at clock position `hours`, `fraction` of the radius from the centre of a face.
QPoint At(const FaceRig& rig, float hours, double fraction) {
  double a = ODial::ClockToAngle(hours);
  int half = rig.client.width() / 2;
  double r = const_cast<FaceRig&>(rig).face.Radius() * fraction;
  return QPoint(half + static_cast<int>(std::cos(a) * r), half - static_cast<int>(std::sin(a) * r));
}

QImage Crop(const QImage& image, const platform::GdiRect& r) { return image.copy(r.toQRect()); }

TEST(OGaugeFaceFormats, ReadoutsAndRamp) {
  const std::pair<double, const char*> readouts[] = {{4.4, "00004"},  {4.5, "00005"},   {-3.7, "-0003"},
                                                     {-0.4, "00000"}, {123456, "123456"}, {NAN, "-----"},
                                                     {1e300, "2147483647"}};
  for (auto [value, text] : readouts) EXPECT_EQ(OGaugeFace::FormatReadout(value), text) << value;
  // The maximum and difference read-outs round half up below zero too.
  const std::pair<double, const char*> rounded[] = {{-3.7, "-0003"}, {4.5, "00005"}, {-1.4, "00000"}, {-1.6, "-0001"}};
  for (auto [value, text] : rounded) EXPECT_EQ(OGaugeFace::FormatRounded(value), text) << value;
  EXPECT_EQ(OGaugeFace::FormatReadout(-1.4), "-0001");

  platform::RecordingSoundSink sounds;
  OGaugeFace face(GaugeVariant::Heftor(), sounds);
  face.SetGauge(DefaultGauge(1000));
  const std::pair<double, int> ramp[] = {{0, 0}, {750, 0}, {875, 32}, {999.9, 63}, {1000, 63}, {5000, 63}, {-7, 0}};
  for (auto [value, index] : ramp) EXPECT_EQ(face.RampIndex(value), index) << value;
  EXPECT_EQ(OGaugeFace::RampColour(63), platform::rgb(252, 0, 3));
  face.SetGauge(DefaultGauge(0));  // equal limits: no division by zero reaches an index
  EXPECT_EQ(face.RampIndex(-1), 0);
  EXPECT_EQ(face.RampIndex(0), 63);
}

class AlarmEvents : public ::testing::Test {
 protected:
  // Steps the face through values; before each one waits until the alarm
  // thread waits, so that a pulse cannot be lost to timing.
  std::vector<Played> Run(OGauge gauge, std::initializer_list<double> values, std::size_t expected) {
    FaceRig rig(gauge, 128);
    for (double v : values) {
      WaitForWaiter(rig.face);
      rig.face.SetValue(v);
      WaitForWaiter(rig.face);
    }
    rig.sounds.waitFor(expected, 2000);
    return rig.sounds.played();
  }
  static void WaitForWaiter(OGaugeFace& face) {
    for (int i = 0; i < 2000 && face.OverScaleEvent().waiterCount() == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

const Played kOverScale{"OverScale", 0, 0}, kAlarm{"Alarm", 0, 0}, kBeep{"", 3000, 3000};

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
    for (int i = 0; i < 2000 && over.waiterCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  sink.holdBeeps();
  waitForWaiter();
  over.pulse();
  alarm.pulse();  // same tick: the first in list order wins, this one is lost
  ASSERT_TRUE(sink.waitFor(2));
  alarm.pulse();  // while the beep sounds: lost
  over.pulse();
  sink.release();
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
    OAlarms alarms(sink, GaugeVariant::Baromix().beepAfterSound);
    alarms.Start(over, alarm);
    for (int i = 0; i < 2000 && alarm.waiterCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    alarm.pulse();
    ASSERT_TRUE(sink.waitFor(1));
    for (int i = 0; i < 2000 && boxes->shown().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
  for (int i = 0; i < 2000 && over.waiterCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  over.pulse();
  ASSERT_TRUE(prompter->WaitShown());
  alarms.Stop();
  platform::setPrompter(nullptr);
  EXPECT_TRUE(prompter->Answered());
}

TEST(OGaugeFaceDrawing, NeedlesAtTheClockMappingInTheRampColour) {
  FaceRig rig(DefaultGauge());
  rig.face.SetSubGaugeShown(false);
  rig.RenderBackground();
  const QImage& frame = rig.Tick(5000);  // a quarter turn clockwise from six: nine o'clock
  EXPECT_EQ(frame.pixel(At(rig, 9, 0.5)), RampRgb(0));
  EXPECT_NE(frame.pixel(At(rig, 3, 0.5)), RampRgb(0));
  rig.Tick(19000);  // index trunc((19000 - 15000) x 64 / 5000) = 51, at 0.95 of the turn
  float hours = 6.0f + 0.95f * 12.0f;
  EXPECT_EQ(rig.work.pixel(At(rig, hours, 0.8)), RampRgb(51));
  EXPECT_NE(rig.work.pixel(At(rig, 9, 0.5)), RampRgb(0));  // the old needle is gone
}

TEST(OGaugeFaceDrawing, MaximumAndAlarmMarkersWhereTheyBelong) {
  OGauge gauge = DefaultGauge();
  gauge.alarmEnabled = 1;
  gauge.alarmValue = 10000;  // half way: twelve o'clock
  FaceRig rig(gauge);
  rig.face.SetMaximumDisplayValue(25000);  // 1.25 x the upper limit: a quarter of the scale
  rig.Tick(0);
  int half = rig.client.width() / 2;
  int between = (rig.face.Radius() + half) / 2 + 1;
  EXPECT_EQ(rig.work.pixel(half - between, half), RampRgb(63));
  EXPECT_EQ(rig.work.pixel(half, half - between), qRgb(255, 255, 0));
  EXPECT_FALSE(rig.face.GetAreas().alarmMarker.isEmpty());

  gauge.alarmEnabled = 0;
  FaceRig quiet(gauge);
  quiet.Tick(0);
  EXPECT_NE(quiet.work.pixel(half, half - between), qRgb(255, 255, 0));
  EXPECT_TRUE(quiet.face.GetAreas().alarmMarker.isEmpty());
}

TEST(OGaugeFaceDrawing, ReadoutRoundsAsTheFormatSays) {
  FaceRig rig(DefaultGauge());
  auto readout = [&](double value) {
    rig.Tick(value);
    return Crop(rig.work, rig.face.GetAreas().valueReadout);
  };
  QImage four = readout(4.0);
  EXPECT_EQ(readout(4.4), four);
  QImage five = readout(5.0);
  EXPECT_EQ(readout(4.5), five);
  EXPECT_NE(four, five);
  EXPECT_EQ(readout(-0.4), readout(0.0));
  // White digits on black cells inside a black frame.
  platform::GdiRect box = rig.face.GetAreas().valueReadout;
  EXPECT_EQ(rig.work.pixel(box.left + 3, (box.top + box.bottom) / 2), qRgb(0, 0, 0));
  bool white = false;
  for (int x = box.left; x < box.right; ++x) white |= rig.work.pixel(x, (box.top + box.bottom) / 2) == qRgb(255, 255, 255);
  EXPECT_TRUE(white);
  // Below the dial's centre, at 0.55 of the radius.
  EXPECT_TRUE(box.contains({rig.client.width() / 2, rig.client.width() / 2 + static_cast<int>(0.45 * rig.face.Radius())}));
}

TEST(OGaugeFaceDrawing, ATickChangesOnlyTheDirtyAreas) {
  FaceRig rig(DefaultGauge());
  rig.face.SetMarker(true);
  rig.Tick(5000);
  QImage before = rig.work.copy();
  OGaugeFace::Areas old = rig.face.GetAreas();
  rig.Tick(12000);
  OGaugeFace::Areas now = rig.face.GetAreas();
  auto inside = [](const OGaugeFace::Areas& a, QPoint p) {
    for (const platform::GdiRect& r : {a.mainNeedle, a.subNeedle, a.maxMarker, a.maxReadout, a.valueReadout,
                                       a.alarmMarker, a.weightDiff, a.maxTitle, a.diffTitle})
      if (r.contains({p.x(), p.y()})) return true;
    return false;
  };
  int changed = 0;
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (before.pixel(x, y) != rig.work.pixel(x, y)) {
        ++changed;
        ASSERT_TRUE(inside(old, {x, y}) || inside(now, {x, y})) << x << "," << y;
      }
    }
  }
  EXPECT_GT(changed, 100);
  // The static face between the needles stays as rendered.
  EXPECT_EQ(rig.work.pixel(At(rig, 1, 0.97)), rig.background.pixel(At(rig, 1, 0.97)));
}

TEST(OGaugeFaceDrawing, NonFiniteValueShowsDashes) {
  FaceRig rig(DefaultGauge());
  rig.Tick(NAN);
  QImage dashes = Crop(rig.work, rig.face.GetAreas().valueReadout);
  rig.Tick(0);
  EXPECT_NE(Crop(rig.work, rig.face.GetAreas().valueReadout), dashes);
  EXPECT_EQ(rig.face.GetAreas().valueReadout.width(), dashes.width());
}

TEST(OGaugeFaceDrawing, FontsFollowTheRadiusOnly) {
  FaceRig small(DefaultGauge(), 256);
  FaceRig large(DefaultGauge(), 512);
  // base = trunc(R x 0.5); read-out 3.5 x base tenths of a point at 96 dpi.
  int radius = large.face.Radius();
  EXPECT_EQ(radius, 243);
  EXPECT_EQ(large.face.ValueFont().pixelSize(), platform::mulDiv(static_cast<int>(121 * 3.5), 96, 720));
  EXPECT_LT(small.face.ValueFont().pixelSize(), large.face.ValueFont().pixelSize());
  EXPECT_EQ(large.face.LabelFont().pixelSize(), 13);  // label scale 0: the default height
}

}  // namespace
}  // namespace gauges
