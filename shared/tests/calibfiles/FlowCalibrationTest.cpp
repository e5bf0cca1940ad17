/*
 * Exercises CCalibFlow against calibration files assembled byte by byte. The file tests put bytes
 * at a path or leave it empty, call ReadCalFile, and compare the resulting fields, and in places
 * the bytes written back, with values known from the builders. Sections carry an absolute end
 * offset and a version, so the builders must compute exact offsets for the reader to find its way.
 * The coefficient test touches no file: it sets calibration fields directly and checks the slope,
 * offset and volume increment derived from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibFlow.h"
#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/tests/calibframe/RefusedRead.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using korvane::test::ByteBuilder;
using korvane::test::Bytes;
using korvane::test::expectRefused;
using korvane::test::RefusedFile;

// Expected when the file's first string belongs to another kind of file. A file that starts with
// the right string but breaks later gets the frame's DamagedText instead, so the two refusals can
// be told apart.
const std::string kNotFlow = "It is not a korvane flow meter calibration file!";

// The factory file: 17 + 13 bytes of header, sections ending at 51, 107 and 147.
const Bytes kFactoryFlow = ByteBuilder()
                               .str("KORVANE_FLOW_CAL")
                               .str("Factory cals")
                               .u32(51)
                               .u32(1)
                               .i32(0)
                               .i32(1)
                               .i32(2)
                               .str("")
                               .u32(107)
                               .u32(1)
                               .f64(0.0)
                               .f64(0.0)
                               .f64(4.0)
                               .f64(1.0)
                               .u32(114)
                               .u32(64)
                               .f64(1.0)
                               .u32(147)
                               .u32(1)
                               .f64(10.0)
                               .f64(1.0)
                               .u32(114)
                               .u32(64)
                               .f64(1.0);

// A file the flow meter wrote: mode 1, channels 3 and 6, title "Pump A",
// rates in L/min, pulses in bbl. `wide` spells every string as the flow
// meter's wide-character build does. Section 3 is written with version
// `pulseVersion` and one extra word when that is above 1.
Bytes flowFile(bool wide, std::uint32_t pulseVersion = 1, std::string_view name = "Pump calibration") {
  ByteBuilder b;
  // Every string goes through this one switch, so a file is wholly 8-bit or wholly wide; the
  // numbers between the strings are the same in both forms.
  auto s = [&](std::string_view text) { wide ? b.wide(text) : b.str(text); };
  s("KORVANE_FLOW_CAL");
  s(name);
  // Section ends are absolute offsets, so they count from the two strings just written: 17 + 17 =
  // 34 bytes in 8-bit form with the default name, 36 + 36 = 72 in wide form.
  const std::uint32_t header = static_cast<std::uint32_t>(b.size());
  // A short wide string takes a three-byte marker, a length byte and two bytes a character, 4 + 12
  // = 16 for "Pump A"; the 8-bit form takes 1 + 6 = 7. A different title needs different numbers
  // here.
  const std::uint32_t title = wide ? 4 + 12 : 1 + 6;
  // End offset, version, mode and two channels make 20 bytes, so the 8-bit default ends its first
  // section at 34 + 20 + 7 = 61.
  const std::uint32_t end1 = header + 20 + title;
  b.u32(end1).u32(1).i32(1).i32(3).i32(6);
  s("Pump A");
  // Offset and version (8), four doubles (32), two unit codes (8) and the last double (8) make 56:
  // from 61 to 117.
  const std::uint32_t end2 = end1 + 56;
  b.u32(end2).u32(1).f64(0.5).f64(10.0).f64(4.5).f64(250.0).u32(113).u32(65).f64(0.02);
  // This section has two doubles fewer than the analog one, hence 40: the 8-bit file ends at 157,
  // or at 161 with the extra word. The offset must count that word, because it is what leads a
  // reader past fields it does not know.
  const std::uint32_t end3 = end2 + 40 + (pulseVersion > 1 ? 4 : 0);
  b.u32(end3).u32(pulseVersion).f64(12.5).f64(500.0).u32(118).u32(64).f64(0.025);
  if (pulseVersion > 1) b.u32(0xEEEEEEEE);
  return b;
}

// Leaves out m_strName, which differs between a file read as given and one written by
// WriteFactoryCalFile; callers check it themselves. Exact comparison of the doubles is fine
// because they are stored as f64 and not converted on the way.
void expectPumpValues(const CCalibFlow& f) {
  EXPECT_EQ(f.m_nSignalMode, 1);
  EXPECT_EQ(f.m_nRateChannel, 3);
  EXPECT_EQ(f.m_nVolumeChannel, 6);
  EXPECT_EQ(f.m_strTitle, "Pump A");
  EXPECT_EQ(f.m_Analog, (FlowAnalogCalibration{0.5, 10.0, 4.5, 250.0, 113, 65, 0.02}));
  EXPECT_EQ(f.m_Pulse, (FlowPulseCalibration{12.5, 500.0, 118, 64, 0.025}));
}

// CCalibFlow takes the Windows spelling of a path, while the tests' own file access needs the
// host's. Both must go through the same mapping to reach the same file.
fs::path native(const std::string& stored) { return platform::nativePath(stored); }

TEST(FlowCalibrationFile, MissingFileBecomesTheFactoryFileAndReadsBack) {
  platform::ScopedRecordingPrompter prompter;
  // Makes the parent only. On a fresh tree the "Flow Meter" folder below it is left for
  // ReadCalFile to create together with the file.
  fs::create_directories(native("C:\\Vessikon\\Korvane\\Calibration"));
  const std::string path = "C:\\Vessikon\\Korvane\\Calibration\\Flow Meter\\Rivulon.cal";
  CCalibFlow flow;
  flow.m_nSignalMode = 1;  // left over from an earlier load
  ASSERT_TRUE(flow.ReadCalFile(path));
  EXPECT_TRUE(prompter->texts().empty());
  EXPECT_EQ(korvane::test::readBytes(native(path)), kFactoryFlow);
  EXPECT_EQ(flow.m_strName, "Factory cals");
  EXPECT_EQ(flow.m_nSignalMode, 0);

  CCalibFlow again;
  // A value the factory file does not hold, so the comparison with a default FlowPulseCalibration
  // below proves that the pulse section was read into the object.
  again.m_Pulse.dFullScaleVolume = 99.0;
  ASSERT_TRUE(again.ReadCalFile(path));
  EXPECT_EQ(again.m_nRateChannel, 1);
  EXPECT_EQ(again.m_nVolumeChannel, 2);
  EXPECT_EQ(again.m_Analog, FlowAnalogCalibration{});
  EXPECT_EQ(again.m_Pulse, FlowPulseCalibration{});
  // The factory points (0 V, 0) and (4 V, 1) give a slope of 1 / 4 = 0.25 and an offset of 0. The
  // increment of 1.0 under unit code 114 comes out as 1.0 m3, a factor of 1.
  again.ComputeAnalogCoefficients();
  double slope = 0, offset = 0;
  again.GetSlopeOffset(slope, offset);
  EXPECT_EQ(slope, 0.25);
  EXPECT_EQ(offset, 0.0);
  EXPECT_EQ(again.m_dVolumeIncrementM3, 1.0);
}

TEST(FlowCalibrationFile, ReadsEveryFieldInBothStringFormsAndWritesThemBack) {
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "8-bit");
    const std::string path = "C:\\FlowRead\\pump.cal";
    korvane::test::writeBytes(native(path), flowFile(wide));
    CCalibFlow flow;
    ASSERT_TRUE(flow.ReadCalFile(path));
    EXPECT_EQ(flow.m_strName, "Pump calibration");
    expectPumpValues(flow);

    // WriteFactoryCalFile writes the object's current values, not the factory ones; only the name
    // is replaced by "Factory cals".
    ASSERT_TRUE(flow.WriteFactoryCalFile("C:\\FlowRead\\copy.cal"));
    CCalibFlow copy;
    ASSERT_TRUE(copy.ReadCalFile("C:\\FlowRead\\copy.cal"));
    EXPECT_EQ(copy.m_strName, "Factory cals");
    expectPumpValues(copy);
  }
}

// The logger and the flow meter write the same fields; the flow meter spells
// every string wide.
TEST(FlowCalibrationFile, EachWriterWritesItsForm) {
  const std::string path = "C:\\FlowForms\\pump.cal";
  korvane::test::writeBytes(native(path), flowFile(false));
  struct Case {
    const char* writer;
    CalibrationWriterForm form;
    bool wide;
  };
  for (const Case& c : {Case{"logger", CCalibFlow::kLoggerForm, false},
                        Case{"flow meter", CCalibFlow::kFlowMeterForm, true}}) {
    SCOPED_TRACE(c.writer);
    // The form governs writing only: both objects read the same 8-bit file, and the wide output
    // below comes from the flow meter's form alone.
    CCalibFlow flow(c.form);
    ASSERT_TRUE(flow.ReadCalFile(path));
    ASSERT_TRUE(flow.WriteFactoryCalFile("C:\\FlowForms\\out.cal"));
    EXPECT_EQ(korvane::test::readBytes(native("C:\\FlowForms\\out.cal")),
              flowFile(c.wide, 1, "Factory cals"));
  }
  // The flow meter's factory file is wide as well.
  CCalibFlow flowMeter(CCalibFlow::kFlowMeterForm);
  ASSERT_TRUE(flowMeter.ReadCalFile("C:\\FlowForms\\factory.cal"));
  // These three bytes open a wide string, ahead of its length byte. The file did not exist, so
  // they come from the factory file that ReadCalFile wrote.
  const Bytes factory = korvane::test::readBytes(native("C:\\FlowForms\\factory.cal"));
  EXPECT_EQ(Bytes(factory.begin(), factory.begin() + 3), (Bytes{0xFF, 0xFE, 0xFF}));
}

TEST(FlowCalibrationFile, SectionVersionsAndChannelRange) {
  const std::string path = "C:\\FlowSections\\f.cal";
  // A newer pulse section: its extra word is skipped.
  korvane::test::writeBytes(native(path), flowFile(false, 2));
  CCalibFlow flow;
  ASSERT_TRUE(flow.ReadCalFile(path));
  expectPumpValues(flow);

  // An analog section of version 0 holds nothing: its fields keep their
  // values and the pulse section follows right after the version.
  Bytes versionZero = ByteBuilder()
                          .str("KORVANE_FLOW_CAL")
                          .str("x")  // 17 + 2 -> 19
                          .u32(40)
                          .u32(1)
                          .i32(0)
                          .i32(9)
                          .i32(0)
                          .str("")  // -> 40
                          .u32(0)
                          .u32(0)  // -> 48
                          .u32(88)
                          .u32(1)
                          .f64(3.0)
                          .f64(6.0)
                          .u32(114)
                          .u32(64)
                          .f64(0.5);  // -> 88
  // The end offset in front of version 0 is 0, so the version has to be looked at before the
  // offset is followed. Otherwise the pulse section at 48 would be missed.
  korvane::test::writeBytes(native(path), versionZero);
  CCalibFlow kept;
  kept.m_Analog.dHighRate = 7.0;
  ASSERT_TRUE(kept.ReadCalFile(path));
  EXPECT_EQ(kept.m_Analog.dHighRate, 7.0);
  EXPECT_EQ(kept.m_Pulse.dTotalPulses, 6.0);
  EXPECT_EQ(kept.m_nRateChannel, 8);    // 9 is kept within 1..8
  EXPECT_EQ(kept.m_nVolumeChannel, 1);  // 0 likewise
}

TEST(FlowCalibrationFile, RefusedFilesKeepTheValuesAndTheBytes) {
  const std::string path = "C:\\FlowRefused\\f.cal";
  const Bytes good = flowFile(false);
  Bytes longTitle = good;
  // The two bytes taken as the length are 'P' and 'u', 0x7550 = 30032 characters in a file of 157
  // bytes.
  longTitle[54] = 0xFF;  // the title's length byte (34 + 8 + 12): a u16 length past the end follows
  const RefusedFile cases[] = {
      {"pressure file", ByteBuilder().str("KORVANE_CAL").str("Factory cals").u32(45).u32(2), kNotFlow},
      {"cut in section 3", korvane::test::truncated(good, good.size() - 3),
       korvane::CalibrationFileFrame::DamagedText(path)},
      {"title past the end", longTitle, korvane::CalibrationFileFrame::DamagedText(path)},
  };
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    // The values set here differ from those in the files. In the cut file the first two sections
    // are still whole, so keeping 5 and 2.0 means that nothing is assigned until the entire file
    // has been read.
    CCalibFlow flow;
    flow.m_nRateChannel = 5;
    flow.m_Analog.dHighVolts = 2.0;
    expectRefused(path, c, [&] { return flow.ReadCalFile(path); });
    EXPECT_EQ(flow.m_nRateChannel, 5);
    EXPECT_EQ(flow.m_Analog.dHighVolts, 2.0);
    EXPECT_EQ(flow.m_Pulse, FlowPulseCalibration{});
  }
}

TEST(FlowCalibrationFile, CoefficientsInBaseUnits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    FlowAnalogCalibration analog;
    double slope, offset, incrementM3;  // after a previous 1, 2, 3
  };
  // Each row gives low volts, low rate, high volts, high rate, two unit codes and the increment.
  // For "offset" the slope is (5 - 1) / (3 - 1) = 2 and the offset 1 - 2 * 1 = -1. In the first
  // row 60 L/min is 0.001 m3/s and 2 L is 0.002 m3. The last four rows have no usable rising line,
  // so all three earlier results stay, the increment included.
  const Case cases[] = {
      {"60 L/min at 1 V", {0.0, 0.0, 1.0, 60.0, 113, 65, 2.0}, 0.001, 0.0, 0.002},
      {"offset", {1.0, 1.0, 3.0, 5.0, 114, 64, 1.0}, 2.0, -1.0, 1.0},
      {"equal volts", {1.0, 0.0, 1.0, 5.0, 114, 64, 1.0}, 1.0, 2.0, 3.0},
      {"falling rate", {0.0, 5.0, 1.0, 1.0, 114, 64, 1.0}, 1.0, 2.0, 3.0},
      {"NaN rate", {0.0, 0.0, 1.0, nan, 114, 64, 1.0}, 1.0, 2.0, 3.0},
      {"infinite volts", {0.0, 0.0, HUGE_VAL, 1.0, 114, 64, 1.0}, 1.0, 2.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCalibFlow flow;
    flow.m_dSlope = 1.0, flow.m_dOffset = 2.0, flow.m_dVolumeIncrementM3 = 3.0;
    flow.m_Analog = c.analog;
    flow.ComputeAnalogCoefficients();
    EXPECT_NEAR(flow.m_dSlope, c.slope, 1e-15);
    EXPECT_NEAR(flow.m_dOffset, c.offset, 1e-15);
    EXPECT_NEAR(flow.m_dVolumeIncrementM3, c.incrementM3, 1e-15);
  }

  CCalibFlow pulses;
  // A volume of 10 over 4 pulses gives 2.5 a pulse, replacing the 9.0 set here; as litres that is
  // 0.0025 m3.
  pulses.m_Pulse = {10.0, 4.0, 113, 64, 9.0};
  pulses.ComputePulseIncrement();
  EXPECT_EQ(pulses.m_Pulse.dVolumeIncrement, 2.5);
  EXPECT_NEAR(pulses.m_dVolumeIncrementM3, 0.0025, 1e-15);
  // Without a positive pulse count there is nothing to divide by, so the increment is 1.0 and the
  // m3 value 0. NaN has to be caught as well, though it compares false with everything.
  for (double total : {0.0, -1.0, nan}) {
    CCalibFlow none;
    none.m_Pulse.dTotalPulses = total;
    none.ComputePulseIncrement();
    EXPECT_EQ(none.m_Pulse.dVolumeIncrement, 1.0);
    EXPECT_EQ(none.m_dVolumeIncrementM3, 0.0);
  }
}

}  // namespace
}  // namespace korvane
