// The program's own files: Baromix.cal as the program writes it, imports that
// never write, the quartz coefficient text, and the gauge file of an instance.
#include <gtest/gtest.h>

#include <filesystem>

#include "Pressure/OPressureDevice.h"
#include "Pressure/PressureGaugeFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/QuartzdyneCoefficients.h"
#include "shared/process/ProgramCopies.h"
#include "shared/tests/calibfiles/PressureFileBytes.h"
#include "testsupport/ByteBuilder.h"

namespace baromix {
namespace {

namespace fs = std::filesystem;
using korvane::test::readBytes;

// The first start of an instance creates its list file: the header of the
// file table (magic, "Factory cals", the section ending at the record count,
// version 1 as this program writes it, word 1, kind 0, index 0), one record
// "Analog" (2000 psi at 4.5 V, zero 0.3 V, damping 4, channel 2) and the trailer.
TEST(BaromixCalFile, FirstStartWritesTheFactoryListByteForByte) {
  platform::ScopedRecordingPrompter prompter;
  for (int instance : {1, 3}) {
    const std::string path = korvane::CopyOf(korvane::CopiedProgram::Baromix, instance).CalibrationPath();
    fs::create_directories(platform::nativePath("C:\\Vessikon\\Korvane\\Calibration"));
    OPressureDevice device(korvane::CopyOf(korvane::CopiedProgram::Baromix, instance).applicationName, path);
    ASSERT_TRUE(device.Open(false));
    EXPECT_EQ(readBytes(platform::nativePath(path)), korvane::test::factoryPressure(1));
    EXPECT_EQ(device.Name(), "Analog");
  }
  EXPECT_EQ(korvane::CopyOf(korvane::CopiedProgram::Baromix, 3).CalibrationPath(),
            "C:\\Vessikon\\Korvane\\Calibration\\Baromix\\Baromix3.cal");
  EXPECT_TRUE(prompter->texts().empty());
}

// Reading a foreign file for an import never writes: a missing one is
// refused and stays missing, a wrong one leaves the program's own file as it
// is; what is imported keeps its table.
TEST(BaromixCalFile, ImportsNeverWriteAndKeepTheirTables) {
  platform::ScopedRecordingPrompter prompter;
  const std::string own = korvane::CopyOf(korvane::CopiedProgram::Baromix, 2).CalibrationPath();
  auto list = MakeTransducerList("Baromix2");
  ASSERT_TRUE(list->ReadCalFile(own));
  const auto ownBytes = readBytes(platform::nativePath(own));

  auto foreign = MakeTransducerList("Baromix2");
  EXPECT_FALSE(foreign->ReadForeignCalFile("C:\\Export\\missing.cal"));
  EXPECT_FALSE(fs::exists(platform::nativePath("C:\\Export\\missing.cal")));

  korvane::test::ByteBuilder exported;
  exported.str("KORVANE_CAL").str("Rig").u32(36).u32(1).i32(1).i32(1).i32(0).u32(1);
  korvane::test::transducer(exported, "F1", 1, 400.0);
  exported.u32(0).u32(0);
  fs::create_directories(platform::nativePath("C:\\Export"));
  korvane::test::writeBytes(platform::nativePath("C:\\Export\\rig.cal"), exported);
  ASSERT_TRUE(foreign->ReadForeignCalFile("C:\\Export\\rig.cal"));
  ASSERT_EQ(foreign->m_aryFrequency.size(), 1U);
  ASSERT_TRUE(list->AddTransducer(*foreign->m_aryFrequency[0]));
  const korvane::CTransducer& imported = *list->m_aryFrequency.back();
  ASSERT_EQ(imported.GetPointCount(), 2);
  EXPECT_DOUBLE_EQ(imported.GetPoint(1).dPressure, 400.0);
  EXPECT_EQ(readBytes(platform::nativePath(own)), ownBytes);

  korvane::test::writeBytes(platform::nativePath("C:\\Export\\other.cal"),
                            korvane::test::ByteBuilder().str("OTHER"));
  EXPECT_FALSE(foreign->ReadForeignCalFile("C:\\Export\\other.cal"));
  EXPECT_EQ(readBytes(platform::nativePath(own)), ownBytes);
}

// A save that fails is reported and leaves nothing behind; the gauge file
// the same.
TEST(BaromixSaves, AFailedSaveIsReported) {
  platform::ScopedRecordingPrompter prompter;
  auto list = MakeTransducerList("Baromix");
  const std::string path = "C:\\Missing\\Deeper\\Baromix.cal";  // two levels: only one is made
  EXPECT_FALSE(SaveTransducerList(*list, path));
  gauges::GaugeFileContents contents = gauges::GaugeFile::NoFileDefaults(PressureGaugeFile::Variant());
  EXPECT_FALSE(PressureGaugeFile::Save("C:\\Missing\\Deeper\\Baromix.gauge", contents));
  ASSERT_EQ(prompter->texts().size(), 2U);
  EXPECT_EQ(prompter->texts()[0], "The file " + path + " could not be saved.");
  EXPECT_FALSE(fs::exists(platform::nativePath("C:\\Missing")));
}

// The coefficient text: lines 4 to 11 are orders, spares, scales and
// offsets; integer lines stop at a decimal point, line 2 must be "pressure"
// in any case and nothing else; a refused text leaves the record alone.
TEST(QuartzCoefficientText, LinesAsTheProgramReadsThem) {
  struct Case {
    const char* what;
    std::string kindLine;
    std::string orderLine;
    int coefficientLines;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"upper case kind", "PRESSURE", "0", 1, true},
      {"order 1.5e3 reads 1", "pressure", "1.5e3", 2, true},
      {"kind with a leading blank", " pressure", "0", 1, false},
      {"kind with a trailing blank", "pressure ", "0", 1, false},
      {"one coefficient short", "pressure", "1", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = "title\n" + c.kindLine + "\nx\n0\n0\n1\n0\n" + c.orderLine + "\n0\n2.5\n10\n";
    for (int i = 0; i < c.coefficientLines; ++i) text += std::to_string(i + 7) + "\n";
    korvane::QuartzdyneCoefficients record;
    record.aryCoefficients = {99.0};
    EXPECT_EQ(korvane::ParseQuartzdyneCoefficients(text, record), c.taken);
    if (c.taken) {
      EXPECT_EQ(record.nPressOrder, c.coefficientLines - 1);
      EXPECT_DOUBLE_EQ(record.dPressScale, 2.5);
      EXPECT_EQ(record.nPressOffset, 10);
      EXPECT_DOUBLE_EQ(record.aryCoefficients.front(), 7.0);
    } else {
      EXPECT_EQ(record.aryCoefficients, std::vector<double>{99.0});
    }
  }
}

// A start without a gauge file shows "1000 PSI" with the sub gauge
// "100 PSI" round at 256, 256; a saved file reads back as it was, under the
// instance's own name, with the digital mode kept in the layout entry.
TEST(BaromixGaugeFile, DefaultsAndRoundTripOfAnInstance) {
  platform::ScopedRecordingPrompter prompter;
  const std::string path = korvane::CopyOf(korvane::CopiedProgram::Baromix, 2).GaugePath();
  EXPECT_EQ(path, "C:\\Vessikon\\Korvane\\Calibration\\Baromix\\Baromix2.gauge");
  auto loaded = PressureGaugeFile::Load(path);
  EXPECT_EQ(loaded.outcome, gauges::GaugeFile::Outcome::Missing);
  gauges::GaugeFileContents& c = loaded.contents;
  EXPECT_EQ(c.currentGauge().name, "1000 PSI");
  EXPECT_EQ(c.currentGauge().upperLimit, 1000);
  EXPECT_EQ(c.subGauge.name, "100 PSI");
  EXPECT_EQ(c.currentEntry().name, "Baromix Layout");
  EXPECT_EQ(PressureGaugeFile::ModeOf(c.currentEntry()), PressureGaugeFile::kRound);
  EXPECT_EQ(c.windowRect, gauges::WindowRect{});

  c.currentEntry().words[5] = PressureGaugeFile::kDigital;
  fs::create_directories(platform::nativePath("C:\\Vessikon\\Korvane\\Calibration"));
  ASSERT_TRUE(PressureGaugeFile::Save(path, c));
  auto again = PressureGaugeFile::Load(path);
  EXPECT_EQ(again.outcome, gauges::GaugeFile::Outcome::Read);
  EXPECT_EQ(PressureGaugeFile::ModeOf(again.contents.currentEntry()), PressureGaugeFile::kDigital);
  EXPECT_EQ(again.contents.currentGauge().name, "1000 PSI");
  EXPECT_EQ(gauges::GaugeFile::Store(again.contents, PressureGaugeFile::Variant()),
            gauges::GaugeFile::Store(c, PressureGaugeFile::Variant()));
  EXPECT_TRUE(prompter->texts().empty());
}

}  // namespace
}  // namespace baromix
