/*
 * Checks how CCalibWeight reads a weight calibration file and what it then hands out. The tests
 * let ReadCalFile load a file, either at an instance path on drive C or built from CalFileRows in
 * a temporary folder, and then query the same object for the load cell and the line entries. A
 * missing file is created with factory contents, while a damaged or foreign one makes the load
 * fail with one message. Numbers that cannot be used are refused by the query, not by the load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "Scrivo/calibration/CCalibWeight.h"
#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "shared/tests/weightcal/CalFixture.h"
#include "testsupport/TestEnvironment.h"

namespace scrivo {
namespace {

namespace fs = std::filesystem;
using korvane::test::Bytes;
using korvane::test::CalFileRows;
using korvane::test::LoadCellRow;
using korvane::test::readBytes;

const std::string kInstance1 = "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor.cal";
const std::string kInstance2 = "C:\\Vessikon\\Korvane\\Calibration\\Weight Indicator\\Heftor2.cal";

std::string writeFixture(const Bytes& bytes) {
  fs::path path = korvane::test::makeTempDir("calibweight") / "Heftor.cal";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

LoadCellRow slickCell(std::uint32_t lineEntry) {
  LoadCellRow row;
  row.name = "Slick";
  row.kind = korvane::kTransducerSlickLine;
  row.lineEntry = lineEntry;
  row.points = {{0, 0.25, 0, ""}, {8037, 2.25, 8037, ""}};
  return row;
}

CalFileRows slickFile(std::uint32_t lineEntry) {
  CalFileRows rows;
  rows.kind = korvane::kTransducerSlickLine;
  // The slick cell stands second, behind a default row, so a load that simply took the first cell
  // instead of following the file's kind would hand out the wrong one.
  rows.cells = {LoadCellRow{}, slickCell(lineEntry)};
  return rows;
}

void expectFactoryTransducer(const CCalibWeight& calib) {
  korvane::LOADCELL_T settings;
  settings.nKind = 99;
  const korvane::OLoadCell* cell = calib.GetCurrentLoadCell(settings);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(calib.GetCurrentKind(), korvane::kTransducerAnalog);
  EXPECT_EQ(settings.nKind, korvane::kTransducerAnalog);
  EXPECT_EQ(std::string(settings.szName), "Analog");
  EXPECT_EQ(settings.dFullScaleTension, 2828.0);
  EXPECT_EQ(settings.dFullScaleVoltage, 2.25);
  EXPECT_EQ(settings.dZeroVoltage, 0.517);
  EXPECT_EQ(cell->m_aryPoints.size(), 2u);
}

TEST(LoggerWeightCalibration, FirstLoadCreatesTheFactoryFileOfEachInstance) {
  // Only the Calibration folder is made here; the Weight Indicator folder and the file in it are
  // left to ReadCalFile.
  fs::create_directories(platform::driveCRoot() / "Vessikon/Korvane/Calibration");
  {
    CCalibWeight calib;
    EXPECT_TRUE(calib.ReadCalFile(kInstance1));
    expectFactoryTransducer(calib);
  }
  EXPECT_EQ(readBytes(platform::nativePath(kInstance1)), korvane::test::factoryCalFile());

  // The second instance gets a slick-line file, so the two objects can report different kinds only
  // if each keeps the data of its own path.
  korvane::test::writeBytes(platform::nativePath(kInstance2), korvane::test::calFile(slickFile(1)));
  CCalibWeight first;
  CCalibWeight second;
  ASSERT_TRUE(first.ReadCalFile(kInstance1));
  ASSERT_TRUE(second.ReadCalFile(kInstance2));
  EXPECT_EQ(first.GetCurrentKind(), korvane::kTransducerAnalog);
  EXPECT_EQ(second.GetCurrentKind(), korvane::kTransducerSlickLine);
}

TEST(LoggerWeightCalibration, AnUnusableFileIsLeftAloneAndReportedToTheDevice) {
  Bytes damaged = korvane::test::calFile(slickFile(0));
  damaged.resize(damaged.size() / 2);
  CalFileRows foreign;
  foreign.magic = "KORVANE_GAUGE";
  for (const Bytes& bytes : {damaged, korvane::test::calFile(foreign)}) {
    std::string path = writeFixture(bytes);
    platform::ScopedRecordingPrompter prompter;
    CCalibWeight calib;
    EXPECT_FALSE(calib.ReadCalFile(path));
    EXPECT_EQ(prompter->texts().size(), 1u);
    EXPECT_EQ(readBytes(path), bytes);
    expectFactoryTransducer(calib);  // what a device without a calibration takes
  }
}

TEST(LoggerWeightCalibration, SlickEntriesAreHandedOutByTheTransducersIndex) {
  CCalibWeight calib;
  ASSERT_TRUE(calib.ReadCalFile(writeFixture(korvane::test::calFile(slickFile(5)))));
  korvane::LOADCELL_T settings;
  ASSERT_NE(calib.GetCurrentLoadCell(settings), nullptr);
  EXPECT_EQ(settings.nLineEntry, 5u);

  korvane::OSlickCoeff entry;
  // The transducer's index 5 lies past the slick table, so the call returns false and writes
  // nothing. The inline table below does reach 5 and gives null at 6. A negative index throws for
  // both tables.
  EXPECT_FALSE(calib.GetSlickCoeff(entry, static_cast<std::int32_t>(settings.nLineEntry)));
  EXPECT_EQ(entry.m_dA, 0.0);  // the device's cleared record stays cleared
  ASSERT_TRUE(calib.GetSlickCoeff(entry, 1));
  EXPECT_EQ(std::string(entry.m_szDiameter), "0.150");
  EXPECT_EQ(entry.m_dFullScaleTension, 6631.0);
  EXPECT_DOUBLE_EQ(CCalibWeight::EvalSlickCoeff(0.9, entry), 6631.3071);
  EXPECT_THROW(calib.GetSlickCoeff(entry, -1), std::out_of_range);

  ASSERT_NE(calib.GetInlineTenCal(5), nullptr);
  EXPECT_EQ(std::string(calib.GetInlineTenCal(5)->m_szLabel), "Open Hole 7/16");
  EXPECT_EQ(calib.GetInlineTenCal(6), nullptr);
  EXPECT_THROW(calib.GetInlineTenCal(-1), std::out_of_range);
}

TEST(LoggerWeightCalibration, CalibrationsThatCannotBeUsedAreNotHandedOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<korvane::test::PointRow> points;
  };
  // In the first case 1.5 - 1.5 leaves a voltage span of 0; in the other two a NaN reaches the
  // span or the full scale.
  const Case cases[] = {
      {"zero voltage span", {{0, 1.5, 0, ""}, {1000, 1.5, 1000, ""}}},
      {"span not finite", {{0, nan, 0, ""}, {1000, 2.0, 1000, ""}}},
      {"full scale not finite", {{0, 0.5, 0, ""}, {nan, 2.0, 0, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CalFileRows rows;
    rows.cells[0].points = c.points;
    CCalibWeight calib;
    ASSERT_TRUE(calib.ReadCalFile(writeFixture(korvane::test::calFile(rows))));
    korvane::LOADCELL_T settings;
    // The load succeeds even with these points. The refusal comes from GetCurrentLoadCell, which
    // must leave the caller's record as it was, hence the marker 77.
    settings.nDamping = 77;
    EXPECT_EQ(calib.GetCurrentLoadCell(settings), nullptr);
    EXPECT_EQ(settings.nDamping, 77u);
  }

  CalFileRows rows = slickFile(0);
  // Slick entries are judged one by one: the NaN makes entry 0 unavailable while entry 1 is still
  // given out.
  rows.slick[0].second[2] = nan;
  CCalibWeight calib;
  ASSERT_TRUE(calib.ReadCalFile(writeFixture(korvane::test::calFile(rows))));
  korvane::OSlickCoeff entry;
  EXPECT_FALSE(calib.GetSlickCoeff(entry, 0));
  EXPECT_TRUE(calib.GetSlickCoeff(entry, 1));
}

}  // namespace
}  // namespace scrivo
