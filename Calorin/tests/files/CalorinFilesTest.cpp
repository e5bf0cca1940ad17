/*
 * Checks what reaches the disk and what comes back for the gauge file, the calibration file and
 * the curve file, each through a real file. Expected bytes are put together by hand with
 * ByteBuilder, so a reader and a writer that shared one mistake would still fail. Paths stay in
 * Windows form and pass through platform::nativePath when a test touches the file itself. The
 * calibration tests then hand the values to CalorinEngine::ApplyCalibration and look at the line,
 * channel, type and curve that result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Calorin/CCalorinApp.h"
#include "Calorin/CalorinEngine.h"
#include "Calorin/TemperatureGaugeFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibCalorin.h"
#include "shared/calibration/RtdCurve.h"
#include "shared/process/ProgramCopies.h"
#include "testsupport/ByteBuilder.h"

namespace calorin {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

// The layout is the signature, the name, the version word, the end mark and then eight fields of
// four bytes. The name is fixed, so a comparison holds only for files that carry "Factory gauge".
Bytes GaugeBytes(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                 std::uint32_t text, std::uint32_t background, std::int32_t decimals, std::int32_t unit) {
  ByteBuilder b;
  b.str("KORVANE_CALORIN_GAUGE").str("Factory gauge").u32(1);
  // The end mark is reserved before the fields and filled in by patchEnd after the last of them,
  // since it depends on what follows.
  const std::size_t end = b.placeholder();
  b.i32(left).i32(top).i32(width).i32(height).u32(text).u32(background).i32(decimals).i32(unit);
  b.patchEnd(end);
  return b;
}

Bytes FileAt(const std::string& stored) { return korvane::test::readBytes(platform::nativePath(stored)); }

TEST(TemperatureGaugeFileTest, WritesTheFieldsByteForByte) {
  const std::string path = korvane::CopyOf(korvane::CopiedProgram::Calorin, 2).GaugePath();
  CalorinGauge gauge;
  // A negative place shows that the coordinates keep their sign on the way through the file.
  gauge.left = -5;
  gauge.top = 40;
  gauge.width = 300;
  gauge.height = 200;
  gauge.textColor = 0x0000FF;
  gauge.backgroundColor = 0x203040;
  gauge.decimals = 3;
  gauge.displayUnit = 52;
  ASSERT_TRUE(TemperatureGaugeFile::Write(path, gauge));
  EXPECT_EQ(FileAt(path), GaugeBytes(-5, 40, 300, 200, 0x0000FF, 0x203040, 3, 52));

  CalorinGauge read;
  ASSERT_EQ(TemperatureGaugeFile::Read(path, read), TemperatureGaugeFile::ReadResult::Read);
  // The file carries the name "Factory gauge", which the gauge given to Write was not set to here;
  // the name has to be filled in before the whole structs can be equal.
  gauge.name = "Factory gauge";
  EXPECT_EQ(read, gauge);
}

TEST(TemperatureGaugeFileTest, ReadsAHandMadeFileAndSkipsToItsEnd) {
  const std::string path = "C:\\Gauges\\handmade.gauge";
  ByteBuilder b;
  b.str("KORVANE_CALORIN_GAUGE").str("mine").u32(2);
  const std::size_t end = b.placeholder();
  b.i32(1).i32(2).i32(3).i32(4).u32(5).u32(6).i32(1).i32(52).u32(0xABCDEF);  // a newer writer's extra word
  // The end lies behind the extra word, so the reader has to take the eight fields it knows and
  // still report success with four bytes left over.
  b.patchEnd(end);
  korvane::test::writeBytes(platform::nativePath(path), b);
  CalorinGauge read;
  ASSERT_EQ(TemperatureGaugeFile::Read(path, read), TemperatureGaugeFile::ReadResult::Read);
  EXPECT_EQ(read.name, "mine");
  EXPECT_EQ(read.left, 1);
  EXPECT_EQ(read.height, 4);
  EXPECT_EQ(read.backgroundColor, 6U);
  EXPECT_EQ(read.displayUnit, 52);
}

TEST(TemperatureGaugeFileTest, MissingForeignAndDamagedFilesLeaveTheValues) {
  platform::ScopedRecordingPrompter prompter;
  CalorinGauge gauge;
  // 77 appears in none of the files below, so finding it at the end proves that no failed read
  // wrote to the gauge.
  gauge.left = 77;
  EXPECT_EQ(TemperatureGaugeFile::Read("C:\\Gauges\\none.gauge", gauge),
            TemperatureGaugeFile::ReadResult::Missing);
  // A missing file is passed over without a message; a foreign one is reported, as the next step
  // shows.
  EXPECT_TRUE(prompter->texts().empty());

  const std::string foreign = "C:\\Gauges\\foreign.gauge";
  korvane::test::writeBytes(platform::nativePath(foreign), ByteBuilder().str("KORVANE_OTHER_GAUGE").str("x"));
  EXPECT_EQ(TemperatureGaugeFile::Read(foreign, gauge), TemperatureGaugeFile::ReadResult::WrongMagic);
  ASSERT_EQ(prompter->texts().size(), 1U);
  EXPECT_EQ(prompter->texts()[0], "It is not a calorin gauge file!");

  const std::string cut = "C:\\Gauges\\cut.gauge";
  const Bytes whole = GaugeBytes(1, 2, 3, 4, 5, 6, 1, 52);
  // Three bytes less leave one byte of the last field, while left (1) and width (3) can still be
  // read in full. The gauge nevertheless keeps 77 and its default width 220, so values are handed
  // over only after the whole record was read.
  korvane::test::writeBytes(platform::nativePath(cut), korvane::test::truncated(whole, whole.size() - 3));
  EXPECT_EQ(TemperatureGaugeFile::Read(cut, gauge), TemperatureGaugeFile::ReadResult::Damaged);
  EXPECT_EQ(gauge.left, 77);
  EXPECT_EQ(gauge.width, 220);
}

// The calibration file the program writes on its first start and after the
// calibration dialog: the logger reads these bytes.
Bytes CalibrationBytes(double lowVolts, double highVolts, double lowTemperature, double highTemperature,
                       std::int32_t channel, std::int32_t damping, std::int32_t unit,
                       const std::string& title, std::int32_t type, const std::string& curve) {
  ByteBuilder b;
  b.str("KORVANE_CALORIN_CAL").str("Factory cals");
  const std::size_t end = b.placeholder();
  // Here the version word stands behind the end mark, in the gauge file before it. The two layouts
  // must not be merged into one helper without keeping that difference.
  b.u32(3).f64(lowVolts).f64(highVolts).f64(lowTemperature).f64(highTemperature);
  b.i32(channel).i32(damping).i32(unit).str(title).i32(type).str(curve);
  b.patchEnd(end);
  return b;
}

TEST(CalorinCalibrationFileTest, AFirstStartWritesTheFactoryFile) {
  CCalorinApp::CreateSuiteFolders();  // as the program does before it reads
  const std::string path = korvane::CopyOf(korvane::CopiedProgram::Calorin, 4).CalibrationPath();
  korvane::CCalibCalorin calibration;
  // No file is there yet: ReadCalFile writes the factory values itself and reports success, so the
  // caller needs no separate first-start path.
  ASSERT_TRUE(calibration.ReadCalFile(path));
  EXPECT_EQ(FileAt(path), CalibrationBytes(0, 4.0, 0, 1.0, 2, 1, 51, "", 1, ""));
  CalorinEngine engine;
  engine.ApplyCalibration(calibration);
  EXPECT_EQ(engine.Type(), 1);
  EXPECT_FALSE(engine.Curve().HasCurve());  // the cubic applies
}

TEST(CalorinCalibrationFileTest, AVersionOneFileKeepsTypeAndCurve) {
  const std::string path = "C:\\Cal\\old.cal";
  ByteBuilder b;
  b.str("KORVANE_CALORIN_CAL").str("Factory cals");
  const std::size_t end = b.placeholder();
  // A version 1 record ends with the title. Type and curve are absent, and the object keeps the
  // values it was constructed with: type 1 and no curve file.
  b.u32(1).f64(1).f64(3).f64(10).f64(50).i32(6).i32(2).i32(51).str("Mud");
  b.patchEnd(end);
  korvane::test::writeBytes(platform::nativePath(path), b);
  korvane::CCalibCalorin calibration;
  ASSERT_TRUE(calibration.ReadCalFile(path));
  EXPECT_EQ(calibration.m_nSignalType, 1);
  EXPECT_TRUE(calibration.m_strCurveFile.empty());
  EXPECT_EQ(calibration.m_strTitle, "Mud");
  CalorinEngine engine;
  engine.ApplyCalibration(calibration);
  // The line runs through (1 V, 10) and (3 V, 50): slope (50 - 10) / (3 - 1) = 20, offset 10 - 20
  // * 1 = -10.
  EXPECT_DOUBLE_EQ(engine.Line().slope, 20);
  EXPECT_DOUBLE_EQ(engine.Line().offset, -10);
  EXPECT_EQ(engine.Channel(), 6);
}

TEST(RtdCurveFileTest, ACalibrationNamingACurveFileReadsIt) {
  const std::string curvePath = "C:\\Probes\\probe.rtd";
  // Six heading lines, "a" to "f", come before the points "0,1000" and "100,1500", each a
  // temperature and its frequency. 1250 lies halfway between 1000 and 1500, which gives 50.
  korvane::test::writeBytes(
      platform::nativePath(curvePath),
      korvane::test::Bytes{'a', '\n', 'b', '\n', 'c',  '\n', 'd', '\n', 'e', '\n', 'f', '\n', '0', ',',
                           '1', '0',  '0', '0',  '\n', '1',  '0', '0',  ',', '1',  '5', '0',  '0', '\n'});
  korvane::CCalibCalorin calibration;
  calibration.m_strCurveFile = curvePath;
  CalorinEngine engine;
  EXPECT_EQ(engine.ApplyCalibration(calibration), RtdCurve::ReadResult::Read);
  ASSERT_TRUE(engine.Curve().HasCurve());
  EXPECT_NEAR(engine.Curve().Temperature(1250), 50, 1e-9);

  calibration.m_strCurveFile = "C:\\Probes\\gone.rtd";  // cannot be opened: the curve stays
  EXPECT_EQ(engine.ApplyCalibration(calibration), RtdCurve::ReadResult::NotOpened);
  EXPECT_TRUE(engine.Curve().HasCurve());
  calibration.m_strCurveFile.clear();  // no file named: the curve is forgotten
  engine.ApplyCalibration(calibration);
  EXPECT_FALSE(engine.Curve().HasCurve());
}

}  // namespace
}  // namespace calorin
