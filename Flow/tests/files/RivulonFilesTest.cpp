/*
 * Pins the exact bytes of the calibration and gauge files, and what a read does when a file is
 * missing, foreign, cut short or holds channels out of range. The expected bytes are put together
 * field by field with a ByteBuilder, independently of the program's own writer, so a change of
 * format shows as a difference. Each test uses a file name of its own, because all of them share
 * the suite's folders and two rely on their file not existing yet.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Flow/FlowGaugeFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibFlow.h"
#include "shared/process/GaugeProgram.h"
#include "shared/process/ProgramCopies.h"
#include "testsupport/ByteBuilder.h"

namespace rivulon {
namespace {

// The program creates the suite's folders before it reads or writes its files.
struct SuiteFolders : ::testing::Environment {
  void SetUp() override { korvane::GaugeProgram::CreateSuiteFolders(); }
};
// Initialising this constant registers the environment before the tests run. GoogleTest takes
// ownership of the object, so it must not be deleted here.
const auto* const kFolders = ::testing::AddGlobalTestEnvironment(new SuiteFolders);

using korvane::test::ByteBuilder;
using korvane::test::Bytes;
using korvane::test::readBytes;
using korvane::test::writeBytes;

// The calibration file as the flow meter writes it: every string wide, each
// section's end word before its version.
Bytes CalibrationBytes(int mode, int rateChannel, int volumeChannel, std::string_view title) {
  ByteBuilder b;
  b.wide("KORVANE_FLOW_CAL").wide("Factory cals");
  // Keeps room for the section's end word, which patchEnd fills in once the section's last field
  // is in place.
  std::size_t end = b.placeholder();
  b.u32(1).i32(mode).i32(rateChannel).i32(volumeChannel).wide(title);
  b.patchEnd(end);
  end = b.placeholder();
  // The analog section: low volts and rate, high volts and rate, the volume unit, the time unit
  // and the volume per pulse.
  b.u32(1).f64(0.5).f64(10.0).f64(4.5).f64(250.0).u32(113).u32(65).f64(2.5);
  b.patchEnd(end);
  end = b.placeholder();
  // The pulse section, at its factory values because Calibration() does not set it.
  b.u32(1).f64(10.0).f64(1.0).u32(114).u32(64).f64(1.0);
  b.patchEnd(end);
  return b;
}

// Holds the same values as CalibrationBytes(0, 3, 6, "Pump A"); a change to one needs the same
// change in the other.
korvane::CCalibFlow Calibration() {
  korvane::CCalibFlow flow(korvane::CCalibFlow::kFlowMeterForm);
  flow.m_nSignalMode = 0;
  flow.m_nRateChannel = 3;
  flow.m_nVolumeChannel = 6;
  flow.m_strTitle = "Pump A";
  flow.m_Analog = {0.5, 10.0, 4.5, 250.0, 113, 65, 2.5};
  return flow;
}

TEST(RivulonCalFile, WrittenWideAndReadBack) {
  const std::string path = korvane::CopyOf(korvane::CopiedProgram::Rivulon, 1).CalibrationPath();
  korvane::CCalibFlow written = Calibration();
  ASSERT_TRUE(written.WriteFactoryCalFile(path));
  EXPECT_EQ(readBytes(platform::nativePath(path)), CalibrationBytes(0, 3, 6, "Pump A"));

  korvane::CCalibFlow read(korvane::CCalibFlow::kFlowMeterForm);
  ASSERT_TRUE(read.ReadCalFile(path));
  EXPECT_EQ(read.m_strTitle, "Pump A");
  EXPECT_EQ(read.m_nVolumeChannel, 6);
  EXPECT_EQ(read.m_Analog, written.m_Analog);
  // The logger reads the same file with its 8-bit form.
  korvane::CCalibFlow logger;
  ASSERT_TRUE(logger.ReadCalFile(path));
  EXPECT_EQ(logger.m_Analog, written.m_Analog);
}

TEST(RivulonCalFile, AMissingFileIsWrittenWithTheFactoryValues) {
  const std::string path = korvane::CopyOf(korvane::CopiedProgram::Rivulon, 3).CalibrationPath();
  korvane::CCalibFlow flow(korvane::CCalibFlow::kFlowMeterForm);
  // No file exists yet: the read creates it and still reports success, whereas a missing gauge
  // file is reported as missing and not created.
  ASSERT_TRUE(flow.ReadCalFile(path));
  ByteBuilder b;
  b.wide("KORVANE_FLOW_CAL").wide("Factory cals");
  std::size_t end = b.placeholder();
  // The factory values start with signal mode 0, rate channel 1, volume channel 2 and an empty
  // title.
  b.u32(1).i32(0).i32(1).i32(2).wide("");
  b.patchEnd(end);
  end = b.placeholder();
  b.u32(1).f64(0.0).f64(0.0).f64(4.0).f64(1.0).u32(114).u32(64).f64(1.0);
  b.patchEnd(end);
  end = b.placeholder();
  b.u32(1).f64(10.0).f64(1.0).u32(114).u32(64).f64(1.0);
  b.patchEnd(end);
  EXPECT_EQ(readBytes(platform::nativePath(path)), Bytes(b));
  EXPECT_NE(path.find("Flow Meter\\Rivulon3.cal"), std::string::npos);
}

TEST(RivulonCalFile, ChannelsAreKeptWithinOneToEight) {
  const std::string path = "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Channels.cal";
  const struct {
    int stored;
    // A stored channel below 1 becomes 1 and one above 8 becomes 8, while 5 stays as it is. The
    // read succeeds either way. A channel number picks an entry in the acquisition records, and
    // there is none outside this range.
    int kept;
  } cases[] = {{0, 1}, {-5, 1}, {9, 8}, {5, 5}};
  for (const auto& c : cases) {
    writeBytes(platform::nativePath(path), CalibrationBytes(1, c.stored, c.stored, ""));
    korvane::CCalibFlow flow(korvane::CCalibFlow::kFlowMeterForm);
    ASSERT_TRUE(flow.ReadCalFile(path));
    EXPECT_EQ(flow.m_nRateChannel, c.kept) << c.stored;
    EXPECT_EQ(flow.m_nVolumeChannel, c.kept) << c.stored;
  }
}

TEST(RivulonCalFile, ADamagedFileGivesDefaultsAndIsNotOverwritten) {
  platform::ScopedRecordingPrompter prompter;
  const std::string path = "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Damaged.cal";
  const Bytes whole = CalibrationBytes(1, 4, 5, "Cut");
  // The last 12 bytes are the pulse section's time unit (4) and volume per pulse (8), so the
  // sections before it are still whole.
  const Bytes cut = korvane::test::truncated(whole, whole.size() - 12);
  writeBytes(platform::nativePath(path), cut);
  korvane::CCalibFlow flow(korvane::CCalibFlow::kFlowMeterForm);
  EXPECT_FALSE(flow.ReadCalFile(path));
  // Mode 1 and channel 4 could be read from the intact first section, yet the defaults come back:
  // nothing of a partly read file is kept.
  EXPECT_EQ(flow.m_nSignalMode, 0);
  EXPECT_EQ(flow.m_nRateChannel, 1);
  EXPECT_EQ(flow.m_Analog, korvane::FlowAnalogCalibration());
  // Unlike a missing file, a damaged one is left as found, so its contents are not lost.
  EXPECT_EQ(readBytes(platform::nativePath(path)), cut);
  ASSERT_EQ(prompter->texts().size(), 1U);
}

Bytes GaugeBytes() {
  ByteBuilder b;
  b.wide("KORVANE_FLOW_GAUGE").wide("Factory gauge").u32(1);
  const std::size_t end = b.placeholder();
  // Left, top, width and height, then always-on-top, the decimals of flow and volume, and the
  // units of volume, time and the rate's volume. The numbers are signed because a window may lie
  // partly above or left of the screen, as the top of -20 does.
  b.i32(40).i32(-20).i32(640).i32(220).i32(1).i32(0).i32(4).i32(118).i32(67).i32(113);
  b.patchEnd(end);
  return b;
}

TEST(RivulonGaugeFile, VersionBeforeTheEndWordStringsWide) {
  const std::string path = korvane::CopyOf(korvane::CopiedProgram::Rivulon, 2).GaugePath();
  EXPECT_EQ(path, "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon2.gauge");
  FlowGauge gauge;
  gauge.left = 40;
  gauge.top = -20;
  gauge.width = 640;
  gauge.height = 220;
  gauge.alwaysOnTop = 1;
  gauge.flowDecimals = 0;
  gauge.volumeDecimals = 4;
  gauge.volumeUnit = 118;
  gauge.timeUnit = 67;
  gauge.rateVolumeUnit = 113;
  ASSERT_TRUE(FlowGaugeFile::Write(path, gauge));
  EXPECT_EQ(readBytes(platform::nativePath(path)), GaugeBytes());

  FlowGauge read;
  ASSERT_EQ(FlowGaugeFile::Read(path, read), FlowGaugeFile::ReadResult::Read);
  // Reading takes the name from the file as well, so the expected gauge needs it before the two
  // are compared whole.
  gauge.name = "Factory gauge";
  EXPECT_EQ(read, gauge);
}

TEST(RivulonGaugeFile, MissingForeignAndDamagedFilesLeaveTheValues) {
  platform::ScopedRecordingPrompter prompter;
  const std::string path = "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Other.gauge";
  FlowGauge gauge;
  EXPECT_EQ(FlowGaugeFile::Read(path, gauge), FlowGaugeFile::ReadResult::Missing);
  EXPECT_FALSE(std::filesystem::exists(platform::nativePath(path)));  // a missing file is not written

  ByteBuilder foreign;
  foreign.wide("KORVANE_CALORIN_GAUGE").wide("Factory gauge").u32(1).u32(0);
  writeBytes(platform::nativePath(path), foreign);
  EXPECT_EQ(FlowGaugeFile::Read(path, gauge), FlowGaugeFile::ReadResult::WrongMagic);

  // Dropping 4 bytes removes the last number, the rate's volume unit.
  const Bytes cut = korvane::test::truncated(GaugeBytes(), GaugeBytes().size() - 4);
  writeBytes(platform::nativePath(path), cut);
  EXPECT_EQ(FlowGaugeFile::Read(path, gauge), FlowGaugeFile::ReadResult::Damaged);
  // The same gauge went through all three failed reads and still equals a fresh one, although nine
  // of the ten numbers were there to read in the cut file.
  EXPECT_EQ(gauge, FlowGauge());
  EXPECT_EQ(readBytes(platform::nativePath(path)), cut);
  // Three reads give two boxes: a missing file is no error to the user.
  EXPECT_EQ(prompter->texts(), (std::vector<std::string>{
                                   "It is not a korvane flow meter gauge file!",
                                   "The gauge file " + path + " is damaged; its values were not loaded."}));
}

}  // namespace
}  // namespace rivulon
