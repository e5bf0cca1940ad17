// The simulated encoder box and the simulation commands of the document.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>

#include "Fathomel/acquisition/SequenceStamp.h"
#include "Fathomel/document/CKorvaneDoc.h"
#include "platform/hid/FakeBackend.h"
#include "platform/messagebox/Prompter.h"
#include "testsupport/Within.h"

namespace fathomel {
namespace {

using namespace std::chrono_literals;

// Runs the simulated encoder box on a clock that the tests move by hand, then drives the same box
// through the document's commands. In the first group the box gets its pause function from the
// test, so a wait moves the clock at once and counts, sequence numbers and times can be predicted.
// The second group builds a document on a backend without devices and checks what its commands
// leave in the box and in the channels. The last test alone starts the acquisition thread, and
// therefore polls for its results.
constexpr platform::FileTime kT0 = 133000000000000000ULL;
// One minute in units of 100 ns, the span over which the simulation's speed is given in counts.
constexpr platform::FileTime kMinute = 600000000ULL;

// The simulation's pause moves the test's clock instead of sleeping.
std::shared_ptr<platform::ManualClock>& TestClock() {
  // Kept in a function so that AdvanceClock, a plain function without access to the fixture,
  // reaches the clock of the running test.
  static std::shared_ptr<platform::ManualClock> clock;
  return clock;
}
void AdvanceClock(std::uint32_t ms) { TestClock()->advance(std::chrono::milliseconds(ms)); }

class EncoderSimulationTest : public ::testing::Test {
 protected:
  // Each test gets a new clock starting at kT0, installed before the test creates its simulation.
  void SetUp() override {
    TestClock() = std::make_shared<platform::ManualClock>(kT0);
    platform::setClock(TestClock());
  }
  // Takes the manual clock out again, so that tests running later in this process do not find time
  // standing still.
  void TearDown() override { platform::setClock(nullptr); }
};

TEST_F(EncoderSimulationTest, CountersAdvanceAtTheSetSpeedAndWrapBelowZero) {
  EncoderSimulation simulation(AdvanceClock);
  simulation.Switch(true, 1);
  simulation.SetSpeed(-10000);
  std::uint32_t value = 0;
  std::uint8_t sequence = 0;
  TestClock()->advance(60s);
  ASSERT_TRUE(simulation.Read(0x20, value, &sequence));
  // One minute at -10000 counts a minute. Unsigned arithmetic turns this into 2^32 - 10000.
  EXPECT_EQ(value, 0xFFFFFFFFu - 10000 + 1);  // -10000 modulo 2^32
  // The sequence number rises by one every 250 microseconds and keeps 8 bits: 240000 steps in a
  // minute leave 128.
  EXPECT_EQ(sequence, static_cast<std::uint8_t>(kMinute / 2500));
  // The next read waits out the 50 ms since the last one.
  ASSERT_TRUE(simulation.Read(0x20, value, &sequence));
  // The clock was not moved between the two reads, so the full 50 ms, or 500000 units, come from
  // the simulation's own pause.
  EXPECT_EQ(TestClock()->systemTimeAsFileTime(), kT0 + kMinute + 500000);
  // A box switched on with one encoder answers 0x20 but not this command.
  EXPECT_FALSE(simulation.Read(0x30, value, &sequence));
}

TEST_F(EncoderSimulationTest, DualEncodersEachMoveAtTheSetSpeed) {
  EncoderSimulation simulation(AdvanceClock);
  simulation.Switch(true, 2);
  simulation.SetSpeed(6000);  // 100 counts a second
  std::uint32_t primary = 0, secondary = 0;
  for (int i = 0; i < 40; ++i) {  // 40 cycles of two reads, 25 ms apart: 2 s
    ASSERT_TRUE(simulation.Read(0x20, primary, nullptr));
    ASSERT_TRUE(simulation.Read(0x80, secondary, nullptr));
  }
  // The primary is read first in each cycle, so its last read comes 25 ms before the secondary's.
  // 1.975 s at 100 counts a second is 197.5, cut to 197.
  EXPECT_EQ(primary, 197u);  // 1.975 s since it was switched on
  EXPECT_EQ(secondary, 200u);
}

// The speed the channel derives: counts over the time the sequence stamps
// give, for one encoder and for each of two.
TEST_F(EncoderSimulationTest, StampsGiveTheSetSpeedForOneAndTwoEncoders) {
  for (std::uint32_t encoders : {1u, 2u}) {
    EncoderSimulation simulation(AdvanceClock);
    simulation.Switch(true, encoders);
    simulation.SetSpeed(6000);  // 100 counts a second
    // One stamp object for each counter, because each follows the sequence numbers of its own
    // reads.
    std::array<SequenceStamp, 2> stamps;
    std::array<std::uint32_t, 2> first{}, last{};
    std::array<platform::FileTime, 2> start{}, end{};
    for (int i = 0; i < 40; ++i) {
      for (std::uint32_t c = 0; c < encoders; ++c) {
        std::uint32_t value = 0;
        std::uint8_t sequence = 0;
        ASSERT_TRUE(simulation.Read(c == 0 ? 0x20 : 0x80, value, &sequence));
        // The 8-bit sequence comes round every 64 ms (256 steps of 0.25 ms). Reads of one counter
        // are 50 ms apart with one encoder and with two, so less than a full turn lies between
        // them.
        const platform::FileTime stamp = stamps[c].Next(sequence, TestClock()->systemTimeAsFileTime());
        if (i == 0) {
          first[c] = value;
          start[c] = stamp;
        }
        last[c] = value;
        end[c] = stamp;
      }
    }
    for (std::uint32_t c = 0; c < encoders; ++c) {
      const double seconds = static_cast<double>(end[c] - start[c]) / 1e7;
      // About 195 counts in 1.95 s. The tolerance covers counts cut to whole numbers and the steps
      // of the stamps.
      EXPECT_NEAR((last[c] - first[c]) / seconds, 100.0, 3.0) << encoders << " encoders, counter " << c;
    }
  }
}

TEST_F(EncoderSimulationTest, APresetSetsTheCounter) {
  EncoderSimulation simulation(AdvanceClock);
  simulation.Switch(true, 1);
  simulation.SetSpeed(1000);
  ASSERT_TRUE(simulation.Write(0x20, 5000));
  std::uint32_t value = 0;
  TestClock()->advance(6s);
  ASSERT_TRUE(simulation.Read(0x20, value, nullptr));
  // Counting goes on from the preset: 6 s at 1000 counts a minute add 100 to the 5000.
  EXPECT_EQ(value, 5100u);
}

// A document whose primary channel has 0.001 m per count.
struct SimulatedPanel {
  // The default wheel of 1.0 m divided by 1000 pulses gives the 0.001 m per count. The minimum
  // depth is set to 0 in place of the default -100. Both are set before ApplySettings.
  SimulatedPanel() {
    DocumentServices services;
    services.sound = &sound;
    services.logger.loggerExists = [] { return false; };
    services.backend = &backend;
    doc = std::make_unique<CKorvaneDoc>(services);
    doc->Settings().m_primary.m_nPulsesPerRev = 1000;
    doc->Settings().m_primary.m_dMinimumDepth = 0;
    doc->ApplySettings();
  }
  platform::ScopedRecordingPrompter prompter;
  platform::RecordingSoundSink sound;
  platform::hid::FakeBackend backend{std::vector<std::shared_ptr<platform::hid::ScriptedHidDevice>>{}};
  // Destroyed before the members above it, so the backend and the sound sink outlive the document
  // that was given their addresses.
  std::unique_ptr<CKorvaneDoc> doc;
};

TEST(SimulationCommands, SimUpDownAndStationarySetCountsPerMinute) {
  struct Case {
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*command)(CKorvaneDoc&);
    bool reverse;
    std::int32_t countsPerMinute;
  };
  const Case cases[] = {
      {[](CKorvaneDoc& d) { d.SimUp(10.0); }, false, -10000},
      {[](CKorvaneDoc& d) { d.SimUp(10.0); }, true, 10000},
      {[](CKorvaneDoc& d) { d.SimDown(10.0); }, false, 10000},
      {[](CKorvaneDoc& d) { d.SimDown(10.0); }, true, -10000},
      {[](CKorvaneDoc& d) { d.SimStationary(); }, false, 0},
      // The settings dialog: the sign by the direction, without regard to reverse.
      {[](CKorvaneDoc& d) { d.SimulateSingleEncoder(), d.SetSimulationSpeed(10.0, 0); }, true, -10000},
      {[](CKorvaneDoc& d) { d.SimulateSingleEncoder(), d.SetSimulationSpeed(10.0, 1); }, false, 0},
      {[](CKorvaneDoc& d) { d.SimulateSingleEncoder(), d.SetSimulationSpeed(10.0, 2); }, true, 10000},
  };
  for (const Case& c : cases) {
    SimulatedPanel panel;
    panel.doc->Settings().m_primary.m_bReverse = c.reverse ? 1 : 0;
    // Applied before the command runs, since SimUp and SimDown choose the sign by the reverse
    // flag: going up lowers the counts normally and raises them when reversed.
    panel.doc->ApplySettings();
    c.command(*panel.doc);
    EXPECT_TRUE(panel.doc->Encoder().Simulation().IsOn());
    EXPECT_EQ(panel.doc->Encoder().ProductId(), 1u);
    // 10 m/min at 0.001 m per count is 10000 counts a minute.
    EXPECT_EQ(panel.doc->Encoder().Simulation().Speed(), c.countsPerMinute);
    EXPECT_TRUE(panel.doc->Primary().m_bOdometerFrozen);
  }
}

TEST(SimulationCommands, TheEnteredSpeedIsInTheDisplayUnit) {
  SimulatedPanel panel;
  panel.doc->Settings().m_units.m_nSpeedUnit = 2;  // ft/min
  panel.doc->ApplyUnits();
  panel.doc->SimDown(10.0);
  EXPECT_DOUBLE_EQ(panel.doc->Encoder().Simulation().LineSpeed(), 3.048);
  // 10 ft/min is 3.048 m/min, and divided by 0.001 m per count that makes 3048 counts a minute.
  EXPECT_EQ(panel.doc->Encoder().Simulation().Speed(), 3048);
}

TEST(SimulationCommands, SwitchingEncodersOnAndOff) {
  SimulatedPanel panel;
  panel.doc->SimulateDualEncoder();
  EXPECT_EQ(panel.doc->Encoder().ProductId(), 2u);
  EXPECT_TRUE(panel.doc->Secondary().m_bOdometerFrozen);
  // The same command again switches the simulation off and lets the odometer run again.
  panel.doc->SimulateDualEncoder();
  EXPECT_FALSE(panel.doc->Encoder().Simulation().IsOn());
  EXPECT_FALSE(panel.doc->Primary().m_bOdometerFrozen);
  panel.doc->SimulateSingleEncoder();
  EXPECT_TRUE(panel.doc->Encoder().Simulation().IsOn());
  panel.doc->SimulateSingleEncoder();
  EXPECT_FALSE(panel.doc->Encoder().Simulation().IsOn());
  // Leaving dual simulation through the single-encoder command frees both odometers.
  panel.doc->SimulateDualEncoder();
  panel.doc->SimulateSingleEncoder();
  EXPECT_FALSE(panel.doc->Encoder().Simulation().IsOn());
  EXPECT_FALSE(panel.doc->Primary().m_bOdometerFrozen);
  EXPECT_FALSE(panel.doc->Secondary().m_bOdometerFrozen);
}

TEST(SimulationCommands, ADepthPresetInSimulationMovesTheDepthThereAfterTheHold) {
  SimulatedPanel panel;
  // Set before the document opens, so the box is standing still when the acquisition begins and
  // the depth cannot drift from the preset.
  panel.doc->SimStationary();
  ASSERT_TRUE(panel.doc->OnNewDocument());
  // The acquisition thread runs (it clears the hold counters when it starts).
  ASSERT_TRUE(korvane::test::within(5s, [&] { return panel.doc->Primary().Ring()[2].dwLowDateTime != 0; }));
  panel.doc->OnSetPrimaryDepth("50m");
  EXPECT_TRUE(
      korvane::test::within(10s, [&] { return std::fabs(panel.doc->Primary().m_dDepth - 50.0) < 1e-9; }));
  // Zero speed and an odometer still at 0 show that the jump to 50 m was not taken for movement of
  // the line.
  EXPECT_EQ(panel.doc->Primary().m_dSpeed, 0.0);
  EXPECT_EQ(panel.doc->Primary().m_nDirection, kStationary);
  EXPECT_EQ(panel.doc->Primary().m_dOdometer, 0.0);
  panel.doc->OnCloseDocument();
}

}  // namespace
}  // namespace fathomel
