// The prompted export: one row per second of the recording, the columns a
// data kind offers, and where the proposed file name is cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "KRReport/data/CReportData.h"
#include "KRReport/data/DataKind.h"
#include "KRReport/export/DocumentExports.h"
#include "KRReport/export/ExportFile.h"
#include "KRReport/export/PromptedExport.h"
#include "KRReport/tests/export/ExportFixtures.h"
#include "platform/files/WindowsPath.h"

namespace krreport {
namespace {

using namespace krreport::test;

// Compares the prompted export's text with literal expected output, then checks the file functions
// beneath it. DepthEvery supplies evenly spaced samples, ElapsedAndDepth ticks two columns, and
// Rows drops the header lines where just the data rows matter. The last tests write through
// Windows-style paths and read the bytes back through platform::nativePath. T is the first
// sample's time, so elapsed time starts at 0.00.
const FileTime64 T = Utc(2024, 3, 5, 14, 3, 7);

// Depth equals the sample's index, so the depth printed in a row tells which sample the export
// picked. Times and values must grow together, because FakeSet::GetValue uses at(), which throws
// when a channel has fewer values than the set has times.
FakeSet DepthEvery(FileTime64 step, int count) {
  FakeSet set;
  for (int i = 0; i < count; ++i) {
    set.times.push_back(T + static_cast<FileTime64>(i) * step);
    set.values[{kDepth, 0}].push_back(i);
  }
  return set;
}

ExportChoices ElapsedAndDepth() {
  ExportChoices choices;
  choices.m_strHeader = "Well 7";
  choices.m_bElapsed = 1;
  choices.m_nElapsedUnit = 0;
  choices.m_bDepth = 1;
  choices.m_nDepthUnit = 0;
  return choices;
}

// The rows after the two header lines.
std::string Rows(const FakeSet& set, const ExportChoices& choices) {
  const std::string text = BuildPromptedExport(set, kAdvance, choices, {});
  // The search for the second line break starts past the first, and the final + 2 steps over it.
  // Both breaks must be present, since npos + 2 wraps round to 1. An empty header text still
  // yields its own line, so this also works without m_strHeader.
  std::size_t at = text.find("\r\n", text.find("\r\n") + 2) + 2;
  return text.substr(at);
}

TEST(PromptedExport, EachRowHoldsTheLastSampleBeforeItsSecondAndTheLastSampleEndsTheFile) {
  // The samples stand at 0.00, 0.25 and so on up to 2.00 s. The row for second 1 takes the sample
  // at 0.75 s (depth 3), not the one at 1.00 s, and second 2 takes 1.75 s (depth 7). The closing
  // row adds sample 8, so 2.00 appears twice.
  const std::string quarter =
      BuildPromptedExport(DepthEvery(kSecond / 4, 9), kAdvance, ElapsedAndDepth(), {});
  EXPECT_EQ(quarter,
            "Well 7\r\n"
            "ELAPSED (seconds)\tDEPTH (m)\t\r\n"
            "0.00\t0.00\t\r\n"
            "1.00\t3.00\t\r\n"
            "2.00\t7.00\t\r\n"
            "2.00\t8.00\t\r\n");
  EXPECT_EQ(Rows(DepthEvery(kSecond, 3), ElapsedAndDepth()),
            "0.00\t0.00\t\r\n1.00\t0.00\t\r\n2.00\t1.00\t\r\n2.00\t2.00\t\r\n");
  // A second without a new sample repeats the earlier one. Row 5.00 still shows depth 0, because
  // the sample at exactly 5 s does not come before it; row 6.00 is the first with depth 1.
  EXPECT_EQ(Rows(DepthEvery(5 * kSecond, 3), ElapsedAndDepth()),
            "0.00\t0.00\t\r\n1.00\t0.00\t\r\n2.00\t0.00\t\r\n3.00\t0.00\t\r\n4.00\t0.00\t\r\n5.00\t0.00\t\r\n"
            "6.00\t1.00\t\r\n7.00\t1.00\t\r\n8.00\t1.00\t\r\n9.00\t1.00\t\r\n10.00\t1.00\t\r\n"
            "10.00\t2.00\t\r\n");
}

TEST(PromptedExport, TimeAndDateColumnsAndNoTickAtAll) {
  ScopedTimeZone zone("UTC0");
  ExportChoices choices;
  choices.m_bTime = 1;
  choices.m_bDate = 1;
  // Samples at 0 and 1.5 s give rows for seconds 0 and 1 plus the closing row, whose time of
  // 14:03:08.5 loses its fraction.
  EXPECT_EQ(Rows(DepthEvery(kSecond * 3 / 2, 2), choices),
            "14:03:07\t2024-03-05\t\r\n14:03:08\t2024-03-05\t\r\n14:03:08\t2024-03-05\t\r\n");
  // With nothing ticked the line structure stays: header line, column line and three rows, each
  // reduced to its line break.
  EXPECT_EQ(BuildPromptedExport(DepthEvery(kSecond * 3 / 2, 2), kAdvance, ExportChoices(), {}),
            "\r\n\r\n\r\n\r\n\r\n");
}

TEST(PromptedExport, TheColumnHeaderListsTheKindsTickedQuantitiesInTheirUnits) {
  ExportChoices all;
  for (auto tick : {&ExportChoices::m_bTime, &ExportChoices::m_bDate, &ExportChoices::m_bElapsed,
                    &ExportChoices::m_bPressure1, &ExportChoices::m_bTemperature, &ExportChoices::m_bDepth,
                    &ExportChoices::m_bSpeed, &ExportChoices::m_bTension, &ExportChoices::m_bPressure2,
                    &ExportChoices::m_bCCL, &ExportChoices::m_bRate, &ExportChoices::m_bVolume}) {
    all.*tick = 1;
  }
  all.m_nElapsedUnit = 1;
  all.m_nPressure1Unit = 1;
  all.m_nTemperatureUnit = 1;
  all.m_nDepthUnit = 1;
  all.m_nSpeedUnit = 3;
  all.m_nTensionUnit = 4;
  // The second pressure's unit differs from the first one's (bar against kPa), so exchanging the
  // two would show in the expected headers.
  all.m_nPressure2Unit = 2;
  all.m_nCCLUnit = 1;
  all.m_nRateUnit = 0;
  all.m_nVolumeUnit = 1;
  const PressureNames names{u"CASING", u"TUBING"};
  const std::pair<int, std::string> cases[] = {
      {kFlow, "CASING (kPa)\tTEMPERATURE (F)\tRATE (L/min)\tVOLUME (L)\tTUBING (bar)\t"},
      {kAdv2,
       "CASING (kPa)\tTEMPERATURE (F)\tDEPTH (ft)\tSPEED (ft/hr)\tTENSION (kN)\tTUBING (bar)\tCCL (mV)\t"},
      {kAdv4,
       "CASING (kPa)\tTEMPERATURE (F)\tDEPTH (ft)\tSPEED (ft/hr)\tTENSION (kN)\tTUBING (bar)\tCCL (mV)\t"
       "RATE (L/min)\tVOLUME (L)\t"},
      {kAdvance, "CASING (kPa)\tTEMPERATURE (F)\tDEPTH (ft)\tSPEED (ft/hr)\tTENSION (kN)\tCCL (mV)\t"},
  };
  // Every quantity is ticked for each kind, so a column missing from the result was left out by
  // the kind and not by the choices.
  for (const auto& [kind, columns] : cases) {
    EXPECT_EQ(BuildColumnHeader(all, kind, names), "TIME\tDATE\tELAPSED (minutes)\t" + columns) << kind;
  }
}

TEST(ExportFile, TheProposalIsCutAtTheFileNamesLastDot) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Jobs.2024\\run.krg", "C:\\Jobs.2024\\run"},
      {"C:\\Jobs\\run.2.krg", "C:\\Jobs\\run.2"},
      {"/home/crew/a.b/c.krg", "/home/crew/a.b/c"},
      {"C:\\Jobs.2024\\run", ""},
      {"", ""},
  };
  // A dot in a folder name does not count: C:\Jobs.2024\run has no dot after its last separator
  // and gives an empty proposal.
  for (const auto& [path, proposal] : cases) EXPECT_EQ(ProposeExportName(path), proposal) << path;
}

TEST(ExportFile, AFailedSaveIsReportedAndLeavesNoHalfFile) {
  const std::filesystem::path dir = platform::nativePath("C:\\Exports");
  std::filesystem::create_directories(dir / "taken");
  EXPECT_TRUE(SaveExport("C:\\Exports\\a.csv", "x\r\n"));
  std::ifstream in(dir / "a.csv", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x\r\n");
  EXPECT_FALSE(SaveExport("C:\\Exports\\taken", "y\r\n"));
  EXPECT_FALSE(SaveExport("C:\\Missing\\b.csv", "y\r\n"));
  // Counting the entries also catches a leftover under another name, which a check for one
  // expected file would miss.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // a.csv and taken
}

TEST(DocumentExports, WithoutDataThePromptedExportWritesNothingAndTheDepthExportItsHeader) {
  CReportData data;
  EXPECT_FALSE(HasExportData(data));
  EXPECT_FALSE(ExportWithChoices("C:\\none.txt", data, ElapsedAndDepth(), {}));
  EXPECT_FALSE(std::filesystem::exists(platform::nativePath("C:\\none.txt")));
  ASSERT_TRUE(ExportDepth("C:\\depth.txt", data));
  std::ifstream in(platform::nativePath("C:\\depth.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            "TIME\tDATE\tDEPTH (m)\tSPEED (m/min)\t\r\n");
}

}  // namespace
}  // namespace krreport
