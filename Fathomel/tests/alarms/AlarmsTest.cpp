// The depth alarm's index walk, the overspeed check with its units, and the
// sounds that reach the sound sink.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Fathomel/alarms/DepthAlarmCheck.h"
#include "Fathomel/alarms/DepthAlarmThread.h"
#include "Fathomel/channels/ODepthSpeed.h"
#include "Fathomel/settings/AlarmsPageData.h"

namespace fathomel {
namespace {

using Played = platform::RecordingSoundSink::Played;

TEST(DepthAlarmCheck, WalksTheIndexAndRaisesOnceForEveryAlarmDepthCrossed) {
  DepthAlarmCheck check;
  check.SetAlarms({100.0, 200.0}, true);
  struct Step {
    double depth;
    std::uint32_t direction;
    bool raised;
    int index;
  };
  const Step steps[] = {
      {50.0, kDepthIncreasing, false, 0},   // the index is found: first alarm deeper than 50 m
      {100.0, kDepthIncreasing, false, 0},  // exactly on an alarm: not beyond it
      {100.01, kDepthIncreasing, true, 1},
      {100.01, kDepthDecreasing, false, 1},  // same depth: no check, whatever the direction
      {150.0, kStationary, false, 1},
      {200.01, kDepthIncreasing, true, 2},
      {250.0, kDepthIncreasing, false, 2},  // beyond the last alarm
      {199.99, kDepthDecreasing, true, 1},  // back over 200 m alarms again
      {99.0, kDepthDecreasing, true, 0},
  };
  int events = 0;
  for (const Step& s : steps) {
    const bool raised = check.Check(s.depth, s.direction);
    events += raised ? 1 : 0;
    EXPECT_EQ(raised, s.raised) << s.depth;
    EXPECT_EQ(check.NextAlarmIndex(), s.index) << s.depth;
  }
  EXPECT_EQ(events, 4);
}

TEST(DepthAlarmCheck, OneAlarmPerCheckAndNothingWhileOff) {
  DepthAlarmCheck check;
  check.SetAlarms({100.0, 200.0}, true);
  EXPECT_FALSE(check.Check(50.0, kDepthIncreasing));
  EXPECT_TRUE(check.Check(250.0, kDepthIncreasing));  // two crossed at once: one alarm
  EXPECT_EQ(check.NextAlarmIndex(), 1);
  check.SetOn(false);
  EXPECT_FALSE(check.Check(50.0, kDepthDecreasing));
  check.SetOn(true);  // the index is found again
  EXPECT_EQ(check.NextAlarmIndex(), -1);
  EXPECT_FALSE(check.Check(60.0, kDepthIncreasing));
  EXPECT_EQ(check.NextAlarmIndex(), 0);
}

TEST(Overspeed, TheLimitIsConvertedFromItsUnitAndTheWindowFollowsTheSpeed) {
  struct Case {
    std::int32_t unit;
    double entered, limit;
  };
  for (const Case& c :
       {Case{0, 10.0, 10.0}, Case{1, 1000.0, 5.08}, Case{2, 10.0, 3.048}, Case{-1, 7.0, 7.0}}) {
    AlarmsPageData page;
    page.m_bSpeedAlarm = 1;
    page.m_nSpeedUnit = c.unit;
    page.m_dSpeedLimit = c.entered;
    double limit = 0;
    EXPECT_TRUE(page.GetSpeedAlarm(limit));
    EXPECT_DOUBLE_EQ(limit, c.limit) << c.unit;
  }
  EXPECT_EQ(CheckOverspeed(true, -3.1, 3.048, false), OverspeedAction::Show);  // |speed| counts
  EXPECT_EQ(CheckOverspeed(true, 3.1, 3.048, true), OverspeedAction::None);
  EXPECT_EQ(CheckOverspeed(true, 3.048, 3.048, true), OverspeedAction::Hide);  // at the limit: hidden
  EXPECT_EQ(CheckOverspeed(true, 1.0, 3.048, false), OverspeedAction::None);
  EXPECT_EQ(CheckOverspeed(false, 99.0, 3.048, false), OverspeedAction::None);
}

TEST(DepthAlarmThread, PlaysTheAliasAndBeepsAndMergesAlarmsRaisedDuringTheBeep) {
  platform::RecordingSoundSink sound;
  sound.holdBeeps();
  DepthAlarmThread thread(sound);
  thread.Start();
  thread.Raise();
  ASSERT_TRUE(sound.waitFor(2));
  thread.Raise();  // during the beep
  thread.Raise();
  sound.release();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  thread.Stop();
  EXPECT_EQ(sound.played(), (std::vector<Played>{{"KorvaneDepthAlarm", 0, 0}, {"", 3000, 3000}}));
}

TEST(DepthAlarmThread, OverspeedSoundIsItsAliasAndAShortBeep) {
  platform::RecordingSoundSink sound;
  PlayOverspeedAlarm(sound);
  EXPECT_EQ(sound.played(), (std::vector<Played>{{"KorvaneOverspeedAlarm", 0, 0}, {"", 2500, 500}}));
}

}  // namespace
}  // namespace fathomel
