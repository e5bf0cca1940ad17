// The document's 200 ms step raises the depth alarm and shows the overspeed
// window, on the simulated encoder running downwards at 60 m/min.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Fathomel/document/CKorvaneDoc.h"
#include "platform/hid/FakeBackend.h"
#include "platform/messagebox/Prompter.h"

namespace fathomel {
namespace {

using namespace std::chrono_literals;
using Played = platform::RecordingSoundSink::Played;

TEST(DocumentAlarms, TheStepSoundsTheDepthAlarmAndShowsTheOverspeedWindow) {
  platform::ScopedRecordingPrompter prompter;
  platform::RecordingSoundSink sound;
  // The device list is empty, so the counts come from the simulation that SimDown starts. The
  // services hold pointers to these local objects, which are declared before the document and so
  // outlive it.
  platform::hid::FakeBackend backend{std::vector<std::shared_ptr<platform::hid::ScriptedHidDevice>>{}};
  HeadlessOverspeedWindow overspeed;
  DocumentServices services;
  services.sound = &sound;
  services.backend = &backend;
  services.overspeedWindow = &overspeed;
  services.logger.loggerExists = [] { return false; };
  CKorvaneDoc doc(services);
  EncoderSettings& settings = doc.Settings();
  settings.m_primary.m_nPulsesPerRev = 1000;
  settings.m_primary.m_dMinimumDepth = 0;
  settings.m_units.m_nSpeedUnit = 2;  // ft/min
  // At 60 m/min the depth grows by 1 m each second, so 0.5 m is passed after about half a second.
  settings.m_alarms.m_aryDepths = {0.5};
  settings.m_alarms.m_bDepthAlarm = 1;
  settings.m_alarms.m_bSpeedAlarm = 1;
  settings.m_alarms.m_nSpeedUnit = 2;
  settings.m_alarms.m_dSpeedLimit = 10.0;  // ft/min: 3.048 m/min
  doc.ApplySettings();
  doc.SimDown(196.8503937007874);  // 60 m/min in ft/min
  ASSERT_TRUE(doc.OnNewDocument());
  EXPECT_DOUBLE_EQ(doc.SpeedLimit(), 3.048);
  EXPECT_EQ(overspeed.Text(), "Speed Exceeded 10.00ft/min");

  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // Two sounds make up one depth alarm, the alias and then the beep. The deadline ends the loop if
  // either the sounds or the window fail to come.
  while ((sound.played().size() < 2 || !overspeed.IsVisible()) &&
         std::chrono::steady_clock::now() < deadline) {
    doc.OnTimerUpdate();
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(overspeed.IsVisible());
  // Stops the test here when sounds are missing, so the indexing below stays within the list.
  ASSERT_TRUE(sound.waitFor(2));
  EXPECT_EQ(sound.played()[0], (Played{"KorvaneDepthAlarm", 0, 0}));
  EXPECT_EQ(sound.played()[1], (Played{"", 3000, 3000}));
  // Index 1 is one past the only alarm depth: none deeper is left.
  EXPECT_EQ(doc.DepthAlarms().NextAlarmIndex(), 1);
  doc.OnCloseDocument();
  EXPECT_FALSE(overspeed.IsVisible());
}

}  // namespace
}  // namespace fathomel
