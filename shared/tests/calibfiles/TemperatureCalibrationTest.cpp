/*
 * Exercises CCalibCalorin on temperature calibration files built from literal bytes, and the line
 * it derives from two calibration points. The file tests cover the factory file made on first
 * read, sections of versions 1 to 4, and files that must be refused. A version decides which
 * trailing fields exist, and fields missing from an older section leave the object's values
 * standing. The slope test needs no file: it sets the points, computes, then fetches the result.
 */
#include <gtest/gtest.h>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/calibration/CCalibCalorin.h"
#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/tests/calibframe/RefusedRead.h"
#include "testsupport/ByteBuilder.h"

namespace korvane {
namespace {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;
using korvane::test::expectRefused;
using korvane::test::RefusedFile;

// 20 + 13 bytes of header, one version-3 section ending at 91.
const Bytes kFactoryCalorin = ByteBuilder()
                                  .str("KORVANE_CALORIN_CAL")
                                  .str("Factory cals")
                                  .u32(91)
                                  .u32(3)
                                  .f64(0.0)
                                  .f64(4.0)
                                  .f64(0.0)
                                  .f64(1.0)
                                  .i32(2)
                                  .i32(1)
                                  .i32(51)
                                  .str("")
                                  .i32(1)
                                  .str("");

const std::string kCurve = "C:\\Curves\\pt100.crv";

// A well probe in degF on channel 6: 32 F at 1 V and 212 F at 5 V. The
// section holds what `version` knows (4: one word more than version 3).
Bytes wellFile(std::uint32_t version) {
  // Fields are gathered apart first because the section end, which comes before them, depends on
  // their size. Version 1 has 49 bytes of fields, so its end is 26 + 8 + 49 = 83; version 3 adds a
  // 4-byte word and a 20-byte string and ends at 107.
  ByteBuilder fields;
  fields.f64(1.0).f64(5.0).f64(32.0).f64(212.0).i32(6).i32(10).i32(52).str("Well");
  if (version >= 2) fields.i32(0);
  if (version >= 3) fields.str(kCurve);
  if (version >= 4) fields.u32(0xEEEEEEEE);
  const std::uint32_t start = 20 + 6;  // magic, "Probe"
  ByteBuilder b;
  b.str("KORVANE_CALORIN_CAL")
      .str("Probe")
      .u32(start + 8 + static_cast<std::uint32_t>(fields.size()))
      .u32(version);
  Bytes out = b;
  out.insert(out.end(), fields.bytes.begin(), fields.bytes.end());
  return out;
}

TEST(TemperatureCalibrationFile, FactoryFileReadsBack) {
  platform::ScopedRecordingPrompter prompter;
  std::filesystem::create_directories(platform::nativePath("C:\\Vessikon\\Korvane\\Calibration"));
  const std::string path = "C:\\Vessikon\\Korvane\\Calibration\\Calorin\\Calorin.cal";
  CCalibCalorin calib;
  ASSERT_TRUE(calib.ReadCalFile(path));
  EXPECT_EQ(korvane::test::readBytes(platform::nativePath(path)), kFactoryCalorin);
  CCalibCalorin again;
  // The default is already 1, the value in the factory file, so a different start value is needed
  // to prove the field was read.
  again.m_nSignalType = 0;
  ASSERT_TRUE(again.ReadCalFile(path));
  EXPECT_EQ(again.m_nSignalType, 1);
  EXPECT_EQ(again.m_nChannel, 2);
  EXPECT_EQ(again.m_nDamping, 1);
  EXPECT_EQ(again.m_nTemperatureUnit, 51);
  EXPECT_EQ(again.m_dLowInput, 0.0);
  EXPECT_EQ(again.m_dLowTemperature, 0.0);
  EXPECT_EQ(again.m_dHighInput, 4.0);
  EXPECT_EQ(again.m_dHighTemperature, 1.0);
  EXPECT_TRUE(prompter->texts().empty());
}

TEST(TemperatureCalibrationFile, SectionVersionSaysWhichFieldsAreRead) {
  struct Case {
    std::uint32_t version;
    std::int32_t signalType;
    std::string curve;
  };
  const Case cases[] = {
      {1, 1, "C:\\before.crv"},  // both keep what the object held
      {2, 0, "C:\\before.crv"},
      {3, 0, kCurve},
      {4, 0, kCurve},  // a newer writer's word is skipped
  };
  const std::string path = "C:\\CalorinVersions\\v.cal";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    korvane::test::writeBytes(platform::nativePath(path), wellFile(c.version));
    CCalibCalorin calib;
    // Versions 1 and 2 carry no curve path, so this value must survive their read, while versions
    // 3 and 4 must replace it.
    calib.m_strCurveFile = "C:\\before.crv";
    ASSERT_TRUE(calib.ReadCalFile(path));
    for (const char* pass : {"read", "written and read again"}) {
      SCOPED_TRACE(pass);
      EXPECT_EQ(calib.m_dLowInput, 1.0);
      EXPECT_EQ(calib.m_dHighInput, 5.0);
      EXPECT_EQ(calib.m_dLowTemperature, 32.0);
      EXPECT_EQ(calib.m_dHighTemperature, 212.0);
      EXPECT_EQ(calib.m_nChannel, 6);
      EXPECT_EQ(calib.m_nDamping, 10);
      EXPECT_EQ(calib.m_nTemperatureUnit, 52);
      EXPECT_EQ(calib.m_strTitle, "Well");
      EXPECT_EQ(calib.m_nSignalType, c.signalType);
      EXPECT_EQ(calib.m_strCurveFile, c.curve);
      // The copy holds the full set of fields whatever version was read. A value that the old file
      // lacked, such as the kept curve path, therefore comes back from the copy into a blank
      // object.
      ASSERT_TRUE(calib.WriteFactoryCalFile("C:\\CalorinVersions\\copy.cal"));
      calib = CCalibCalorin();
      ASSERT_TRUE(calib.ReadCalFile("C:\\CalorinVersions\\copy.cal"));
    }
  }
}

TEST(TemperatureCalibrationFile, SlopeAndOffsetInCelsius) {
  CCalibCalorin calib;
  calib.m_dLowInput = 1.0, calib.m_dHighInput = 5.0;
  calib.m_dLowTemperature = 32.0, calib.m_dHighTemperature = 212.0;
  calib.m_nTemperatureUnit = 52;
  // In Celsius the points are 0 at 1 V and 100 at 5 V, so the slope is 100 / 4 = 25 and the offset
  // 0 - 25 * 1 = -25. The fields are only inputs: GetSlopeOffset hands out what the last
  // computation stored.
  calib.ComputeCoefficients();
  double slope = 0, offset = 0;
  calib.GetSlopeOffset(slope, offset);
  EXPECT_DOUBLE_EQ(slope, 25.0);
  EXPECT_DOUBLE_EQ(offset, -25.0);

  // The input span is now zero and would be the divisor, so the computation must leave the stored
  // pair as it is.
  calib.m_dHighInput = 1.0;  // equal inputs: the previous values stay
  calib.ComputeCoefficients();
  calib.GetSlopeOffset(slope, offset);
  EXPECT_DOUBLE_EQ(slope, 25.0);
  EXPECT_DOUBLE_EQ(offset, -25.0);
}

TEST(TemperatureCalibrationFile, RefusedFilesKeepTheValuesAndTheBytes) {
  const std::string path = "C:\\CalorinRefused\\r.cal";
  const std::string damaged = korvane::CalibrationFileFrame::DamagedText(path);
  // This file is 107 bytes long. Dropping 4 loses the end of the curve path with all earlier
  // fields intact, and keeping 50 stops right after the high input, before the first temperature.
  const Bytes good = wellFile(3);
  const RefusedFile cases[] = {
      {"flow file", ByteBuilder().str("KORVANE_FLOW_CAL").str("Factory cals"),
       "The selected file is not a Korvane temperature calibration file!"},
      {"cut in the curve path", korvane::test::truncated(good, good.size() - 4), damaged},
      {"cut in the points", korvane::test::truncated(good, 50), damaged},
  };
  for (const RefusedFile& c : cases) {
    SCOPED_TRACE(c.what);
    CCalibCalorin calib;
    // Channel 7 differs from the file's 6, and the default high input 4 from the file's 5. Both
    // values can be read before the cut in the curve path, so a field-by-field update of the
    // object would show up below.
    calib.m_nChannel = 7;
    expectRefused(path, c, [&] { return calib.ReadCalFile(path); });
    EXPECT_EQ(calib.m_nChannel, 7);
    EXPECT_EQ(calib.m_dHighInput, 4.0);
  }
}

}  // namespace
}  // namespace korvane
