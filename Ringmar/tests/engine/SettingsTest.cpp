#include <gtest/gtest.h>

#include "Ringmar/CRingmarApp.h"
#include "Ringmar/RingmarSettings.h"
#include "shared/registry/ORegistry.h"

namespace ringmar {
namespace {

using korvane::ORegistry;

// Every test starts from an empty store, as a first installation does.
class RingmarSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::regDeleteKey(platform::HKEY_LOCAL_MACHINE, CRingmarApp::SettingsKey());
    platform::regDeleteKey(platform::HKEY_CURRENT_USER, CRingmarApp::SettingsKey());
  }
};

TEST_F(RingmarSettingsTest, DefaultsWithoutStoredValues) {
  const RingmarSettings s = RingmarSettings::Load();
  EXPECT_EQ(s.channel, 3);
  EXPECT_DOUBLE_EQ(s.gain, 1.0);
  EXPECT_DOUBLE_EQ(s.zero, 0.0);
  EXPECT_EQ(s.maxGain, 2);
  EXPECT_FALSE(s.window);
}

TEST_F(RingmarSettingsTest, SurviveARestartInTheirScopes) {
  RingmarSettings s;
  s.channel = 2;
  s.gain = 1.5;
  s.zero = -0.25;
  s.maxGain = 20;
  s.window = WindowPlace{10, 20, 300, 150};
  s.Save();

  const RingmarSettings read = RingmarSettings::Load();
  EXPECT_EQ(read.channel, 2);
  EXPECT_DOUBLE_EQ(read.gain, 1.5);
  EXPECT_DOUBLE_EQ(read.zero, -0.25);
  EXPECT_EQ(read.maxGain, 20);
  EXPECT_EQ(read.window, s.window);

  // Doubles as "%f" text and the window as "%d,%d", each in its own scope.
  ORegistry machine(platform::HKEY_LOCAL_MACHINE, CRingmarApp::SettingsKey(), true);
  ORegistry user(platform::HKEY_CURRENT_USER, CRingmarApp::SettingsKey(), true);
  std::string text;
  std::uint32_t dword = 0;
  EXPECT_TRUE(machine.QueryString("Gain", text));
  EXPECT_EQ(text, "1.500000");
  EXPECT_TRUE(machine.QueryDWord("CCLChn", dword));
  EXPECT_EQ(dword, 2u);
  EXPECT_TRUE(user.QueryString("AppWindowSize", text));
  EXPECT_EQ(text, "300,150");
  EXPECT_FALSE(user.QueryString("Gain", text));
}

TEST_F(RingmarSettingsTest, ValuesThatWouldBreakTheMeterKeepTheirDefaults) {
  {
    ORegistry machine(platform::HKEY_LOCAL_MACHINE, CRingmarApp::SettingsKey());
    machine.SetDWord("CCLChn", 9);   // would read past the record's four channels
    machine.SetDWord("MaxGain", 0);  // would divide the slider by zero
    machine.SetString("Gain", "nan");
    ORegistry user(platform::HKEY_CURRENT_USER, CRingmarApp::SettingsKey());
    user.SetString("AppWindow", "12");  // no comma: the window keeps its place
    user.SetString("AppWindowSize", "300,150");
  }
  const RingmarSettings s = RingmarSettings::Load();
  EXPECT_EQ(s.channel, 3);
  EXPECT_EQ(s.maxGain, 2);
  EXPECT_DOUBLE_EQ(s.gain, 1.0);
  EXPECT_FALSE(s.window);
}

}  // namespace
}  // namespace ringmar
