/*
 * Checks how a copy of the flow meter finds its slot, name and files, claims the slot in the
 * shared process map, looks up its calibration path and reports a volume reset. The tests use real
 * shared blocks and real child processes. The map's contents outlive a single object while anyone
 * holds the map, so tests that put ids into it also have to clear them between rounds.
 */
#include <gtest/gtest.h>

#include "platform/tests/NoticeLogger.h"

#include <unistd.h>

#include <QProcess>
#include <string>
#include <vector>

#include "Flow/CCascadixApp.h"
#include "Flow/FlowEngine.h"
#include "shared/blocks/CSharedProcessIDMap.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/process/GaugeProgram.h"
#include "shared/process/ProgramCopies.h"
#include "testsupport/NamedIdleProcess.h"
#include "testsupport/ProcessMap.h"

namespace rivulon {
namespace {

using korvane::test::setSlot;
using korvane::test::slotHolder;

TEST(RivulonInstance, SlotsNamesAndFilesPerInstance) {
  const struct {
    int instance;
    int slot;
    const char* name;
    const char* calibration;
    int block;
  } cases[] = {
      {1, 13, "Rivulon", "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon.cal", 0},
      {2, 14, "Rivulon2", "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon2.cal", 2},
      {3, 13, "Rivulon3", "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon3.cal", 3},
  };
  for (const auto& c : cases) {
    const korvane::ProgramCopy instance = korvane::CopyOf(korvane::CopiedProgram::Rivulon, c.instance);
    EXPECT_EQ(instance.slot, c.slot);
    EXPECT_EQ(instance.applicationName, c.name);
    EXPECT_EQ(instance.CalibrationPath(), c.calibration);
    EXPECT_EQ(instance.BlockInstance(), c.block);
  }
  EXPECT_EQ(korvane::CopyOf(korvane::CopiedProgram::Rivulon, 1).GaugePath(),
            "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon.gauge");
  // One leading dash or slash is accepted before the number. Other words are passed over, as is
  // "0", so the 3 after it counts; without a usable number the result is 1.
  EXPECT_EQ(CCascadixLineInfo::ParseInstance({"-platform", "offscreen", "/2"}), 2);
  EXPECT_EQ(CCascadixLineInfo::ParseInstance({"-2"}), 2);
  EXPECT_EQ(CCascadixLineInfo::ParseInstance({"//2", "x3"}), 1);
  EXPECT_EQ(CCascadixLineInfo::ParseInstance({"0", "3"}), 3);
}

TEST(CCascadixApp, ASecondCopyEndsAndTheSlotIsGivenBack) {
  const auto self = static_cast<std::uint32_t>(::getpid());
  {
    CCascadixApp first{2};
    ASSERT_TRUE(first.ClaimSlot());
    EXPECT_EQ(slotHolder(14), self);
    // Both objects live in this process, so the slot already holds the very id the second would
    // store; its claim is refused all the same.
    CCascadixApp second{2};
    EXPECT_FALSE(second.ClaimSlot());
    // The refused claim has not disturbed the first one's entry.
    EXPECT_EQ(slotHolder(14), self);
  }
  // The end of the scope destroyed both objects, and 0 marks the slot as free.
  EXPECT_EQ(slotHolder(14), 0U);
}

// A stored id counts only when it is a live flow meter: a live process of
// another program (the id reused after a crash) gives the slot up, a live
// "Rivulon" keeps it.
TEST(CCascadixApp, AStoredIdMustBeALiveFlowMeter) {
  korvane::CSharedProcessIDMap held;  // the map lives while someone holds it
  ASSERT_TRUE(held.Create());
  for (const char* program : {"Otherprog", "Rivulon"}) {
    const korvane::test::NamedIdleProcess child(program);
    ASSERT_TRUE(child.Started());
    setSlot(13, child.Pid());
    {
      // The scope ends the app before the slot is cleared for the next round.
      CCascadixApp app{1};
      const bool flowMeter = std::string(program) == "Rivulon";
      EXPECT_EQ(app.ClaimSlot(), !flowMeter) << program;
      EXPECT_EQ(slotHolder(13), flowMeter ? child.Pid() : static_cast<std::uint32_t>(::getpid())) << program;
    }
    setSlot(13, 0);
  }
  setSlot(13, 4'000'000);  // no such process
  CCascadixApp app{1};
  EXPECT_TRUE(app.ClaimSlot());
}

TEST(CCascadixApp, TheTemplateEntryGivesTheCalibrationPath) {
  korvane::GaugeProgram::CreateSuiteFolders();
  const CCascadixApp startup{3};
  // With no entry yet, the copy's default path comes back; once an entry names another file, that
  // path wins over the default.
  EXPECT_EQ(startup.RegisterCalibrationPath(),
            "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon3.cal");
  startup.RegisterTitle("C:\\Elsewhere\\meter.cal", "Line 2");
  EXPECT_EQ(startup.RegisterCalibrationPath(), "C:\\Elsewhere\\meter.cal");
}

// The volume reset tells a real logger process (GN_RESET_VALUE with the
// slot), and the volume counts again from the channel's count at the reset.
TEST(CCascadixApp, AVolumeResetReachesTheLoggerAndRestartsTheVolume) {
  platform::test::NoticeLogger logger;
  // The logger has to be running before the reset is posted, or there is no one to receive it.
  ASSERT_TRUE(logger.start("ScrivoFlowTest"));
  korvane::CSharedUnprocessedKorvane raw(0);
  ASSERT_TRUE(raw.Create());
  korvane::RawAcquisitionRecord record;
  record.total[1] = 0xFFFFFFFEU;
  // Written before the reset, which takes its starting count from this block.
  raw.Write(record);

  CCascadixApp startup{1};
  FlowEngine engine;
  engine.Calibration().m_nVolumeChannel = 2;
  engine.Calibration().m_Analog.dVolumeIncrement = 2.0;  // m3 per pulse
  engine.ComputeCoefficients();
  engine.Start();
  engine.ResetVolume();
  record.total[1] = 3;  // five pulses, across the wrap
  raw.Write(record);
  engine.Tick();
  EXPECT_DOUBLE_EQ(engine.Volume(), 10.0);
  engine.ResetVolume();
  // The engine just restarts its own count; telling the logger is a separate call.
  startup.PostResetValue();
  record.total[1] = 5;
  raw.Write(record);
  engine.Tick();
  // The second reset took 3 as the start, so 5 means two pulses of 2 m3.
  EXPECT_DOUBLE_EQ(engine.Volume(), 4.0);
  engine.Stop();
  // Both lines end with 13, the slot of copy 1.
  EXPECT_EQ(logger.linesAfterClose(), (std::vector<std::string>{"1 32000 104 13", "2 32000 104 13"}));
}

}  // namespace
}  // namespace rivulon
