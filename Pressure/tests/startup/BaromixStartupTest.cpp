// Start-up and instances: the command line, the slot table, the slot taken
// from a dead or foreign holder, the template entry, and the real program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "Pressure/CBaromixApp.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/notices/NoticeDirectory.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedPressure.h"
#include "shared/calibration/CCalibrationTemplate.h"
#include "shared/process/ProgramCopies.h"
#include "testsupport/ByteBuilder.h"
#include "testsupport/NamedIdleProcess.h"
#include "testsupport/ProcessMap.h"
#include "testsupport/SuiteProgram.h"
#include "testsupport/Within.h"

namespace baromix {
namespace {

using namespace std::chrono_literals;
using korvane::test::setSlot;
using korvane::test::slotHolder;
using korvane::test::SuiteProgram;
using korvane::test::within;

TEST(BaromixCommandLine, TheInstanceNumber) {
  struct Case {
    std::vector<std::string> arguments;
    int instance;
  };
  for (const Case& c : std::vector<Case>{{{}, 1},
                                         {{"2"}, 2},
                                         {{"/3"}, 3},
                                         {{"-2"}, 2},
                                         {{"0"}, 1},
                                         {{"x2"}, 1},
                                         {{"/"}, 1},
                                         {{"-style", "fusion", "3"}, 3}}) {
    EXPECT_EQ(CPresCommandLineInfo::ParseInstance(c.arguments), c.instance)
        << (c.arguments.empty() ? "" : c.arguments.back());
  }
}

TEST(BaromixInstances, NamesSlotsBlocksAndFiles) {
  struct Case {
    int instance;
    int slot;
    const char* name;
    const char* block;
  };
  for (const Case& c :
       {Case{1, 5, "Baromix", "KR_SharedPressure"}, Case{2, 6, "Baromix2", "KR_SharedPressure2"},
        Case{3, 17, "Baromix3", "KR_SharedPressure3"}, Case{4, 5, "Baromix4", "KR_SharedPressure4"}}) {
    const korvane::ProgramCopy instance = korvane::CopyOf(korvane::CopiedProgram::Baromix, c.instance);
    EXPECT_EQ(instance.slot, c.slot);
    EXPECT_EQ(instance.applicationName, c.name);
    korvane::OSharedPressure block(instance.BlockInstance());
    EXPECT_EQ(block.MappingName(), c.block);
    EXPECT_EQ(instance.GaugePath(),
              std::string("C:\\Vessikon\\Korvane\\Calibration\\Baromix\\") + c.name + ".gauge");
  }
}

// A slot left by a copy that ended, or whose id the kernel gave to another
// program, is taken over; the slot is given back at the end.
TEST(BaromixInstances, ASlotOfAnEndedOrForeignHolderIsTakenOver) {
  const auto self = static_cast<std::uint32_t>(::getpid());
  for (std::uint32_t holder : {static_cast<std::uint32_t>(::getppid()), 0x7FFFFFF0U}) {
    setSlot(17, holder);
    {
      CBaromixApp app(3);
      ASSERT_TRUE(app.ClaimSlot());
      EXPECT_EQ(slotHolder(17), self);
    }
    EXPECT_EQ(slotHolder(17), 0U);
  }
}

// The template's entry for the program name gives the calibration path and
// the template is not rewritten; without one the default is registered.
TEST(BaromixInstances, TheTemplateEntryGivesTheCalibrationPath) {
  platform::ScopedRecordingPrompter prompter;
  CBaromixApp first(2);
  first.InitInstance();
  EXPECT_EQ(first.CalibrationPath(), "C:\\Vessikon\\Korvane\\Calibration\\Baromix\\Baromix2.cal");
  EXPECT_EQ(first.SettingsKey(), "SOFTWARE\\Vessikon\\Korvane\\Baromix2\\Settings");
  first.RegisterCalibration("C:\\Rig\\press.cal", "Rig");
  const auto templatePath = platform::nativePath(korvane::kCalibrationTemplatePath.data());
  const auto before = korvane::test::readBytes(templatePath);
  CBaromixApp again(2);
  again.InitInstance();
  EXPECT_EQ(again.CalibrationPath(), "C:\\Rig\\press.cal");
  EXPECT_EQ(korvane::test::readBytes(templatePath), before);
}

// An entry that names no file gives the default path, registered again.
TEST(BaromixInstances, AnEntryWithoutAPathGivesTheDefaultPath) {
  platform::ScopedRecordingPrompter prompter;
  CBaromixApp first(3);
  first.InitInstance();
  first.RegisterCalibration("", "Rig");
  CBaromixApp again(3);
  again.InitInstance();
  EXPECT_EQ(again.CalibrationPath(), "C:\\Vessikon\\Korvane\\Calibration\\Baromix\\Baromix3.cal");
  korvane::CCalibrationTemplate calibrationTemplate;
  ASSERT_TRUE(calibrationTemplate.ReadTemplateFile());
  std::string path;
  std::string title;
  ASSERT_TRUE(calibrationTemplate.Lookup("Baromix3", path, title));
  EXPECT_EQ(path, again.CalibrationPath());
}

bool SlotHeldBy(int slot, const QProcess& process) {
  return within(10s, [&] { return slotHolder(slot) == static_cast<std::uint32_t>(process.processId()); });
}

// "/3" is the third instance: its slot, its window title, its list file, and
// its pressure block, which another process sees renewed about every 100 ms
// with the pressure of the factory transducer (analog channel 2: 2000 psi at
// 4.5 V from 0.3 V, so 2.25 V reads 3900 / 4.2 psi).
// A process named like the logger: the program's logger check then starts
// no real logger (which would start pressure programs of its own).
struct StandInLogger : korvane::test::NamedIdleProcess {
  StandInLogger() : NamedIdleProcess("Scrivo") {}
};

TEST(BaromixProgram, TheThirdInstancePublishesItsBlock) {
  StandInLogger logger;
  korvane::CSharedUnprocessedKorvane raw(0);
  ASSERT_TRUE(raw.Create());
  korvane::RawAcquisitionRecord record;
  record.analog[1] = 2.25F;
  raw.Write(record);

  SuiteProgram program(KORVANE_BIN_DIR, "Baromix", QStringList{"/3"});
  ASSERT_TRUE(program.process().waitForStarted(5000));
  ASSERT_TRUE(SlotHeldBy(17, program.process()));
  EXPECT_TRUE(within(10s, [] { return platform::findWindowByTitle("Baromix3").has_value(); }));
  EXPECT_TRUE(within(10s, [] {
    return std::filesystem::exists(
        platform::nativePath("C:\\Vessikon\\Korvane\\Calibration\\Baromix\\Baromix3.cal"));
  }));

  korvane::OSharedPressure block(3);
  ASSERT_TRUE(block.Create());
  std::set<std::uint64_t> stamps;
  korvane::SharedPressureBlock value;
  ASSERT_TRUE(within(20s, [&] {
    block.Read(value);
    if (value.stamp != 0) stamps.insert(value.stamp);
    return stamps.size() >= 5;
  }));
  EXPECT_NEAR(value.value, 3900.0 / 4.2, 1e-3);
  // Five renewals span four periods of about 100 ms (the stamps are the
  // system time of each value).
  const double seconds = static_cast<double>(*stamps.rbegin() - *stamps.begin()) / 1e7;
  EXPECT_GT(seconds, 0.3);

  program.process().terminate();
  EXPECT_TRUE(program.process().waitForFinished(10000));
  EXPECT_EQ(slotHolder(17), 0U);
}

// A second copy of instance 1 ends at once and leaves the map alone.
TEST(BaromixProgram, ASecondFirstInstanceExits) {
  StandInLogger logger;
  SuiteProgram first(KORVANE_BIN_DIR, "Baromix");
  ASSERT_TRUE(first.process().waitForStarted(5000));
  ASSERT_TRUE(SlotHeldBy(5, first.process()));
  SuiteProgram second(KORVANE_BIN_DIR, "Baromix", QStringList{"1"});
  ASSERT_TRUE(second.process().waitForFinished(10000));
  EXPECT_EQ(second.process().exitCode(), 0);
  EXPECT_EQ(first.process().state(), QProcess::Running);
  EXPECT_EQ(slotHolder(5), static_cast<std::uint32_t>(first.process().processId()));
}

}  // namespace
}  // namespace baromix
