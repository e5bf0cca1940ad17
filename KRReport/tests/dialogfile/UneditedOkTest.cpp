// OK without an edit changes nothing: every dialog of the graph window and
// of the program's defaults, opened on a graph file or a settings file
// holding awkward numbers and Windows-1252 texts, ended with OK, leaves the
// saved bytes as they were.
#include "KRReport/document/ReportCommandIds.h"
#include "KRReport/tests/dialogfile/DialogFileSupport.h"
#include "testsupport/ByteBuilder.h"

namespace krreport {
namespace {

using korvane::test::ByteBuilder;
using test::Bytes;
using test::readBytes;

// Numbers a shortened text would round, and texts with "°", "µ", "é" and
// the en dash (0xB0, 0xB5, 0xE9, 0x96 in Windows-1252).
void FillAwkward(CKRReportDoc& doc, CGraph& graph) {
  // Both traces of a side share its range, as the axis dialog writes them.
  const std::uint32_t codes[] = {4, 1, 5, 3};
  const double limits[][2] = {{0.1 + 0.2, 1234.56789012345}, {-0.000123456789012345, 2.0 / 3.0}};
  for (int s = 0; s < CGraph::kSlotCount; ++s) {
    GRAPHAXIS_T& axis = graph.m_axis[static_cast<std::size_t>(s)];
    axis.AxisType = codes[s];
    axis.LowerLimit = limits[s % 2][0];
    axis.UpperLimit = limits[s % 2][1];
  }
  graph.m_dYStep = {(1234.56789012345 - 0.3) / 7, 0.1 + 0.2};
  graph.m_strTitle = u"Temp \u00B0C \u2013 \u00B5s \u00E9t\u00E9";
  graph.m_strRemark = u"Ligne 1 \u00B0\r\nLigne 2 \u00B5 \u00E9";
  // Nine job entries, as Graph Comments writes them back.
  graph.m_aryDetails = {u"Soci\u00E9t\u00E9",
                        u"Lease \u2013 12",
                        u"17 d\u00E9c. 2026",
                        u"Cal 20 \u00B0C",
                        u"\u00B5-Crew",
                        u"T\u00E9moin",
                        u"T-4471",
                        u"Well \u00B0 7",
                        u"Fin"};
  graph.m_strLabel[0] = u"Druck \u00B5bar";
  graph.m_strLabel[1] = u"Temp \u00B0F";
  graph.m_bUseLabel = {1, 1};
  graph.SetTimeRange(test::kRecordingStart + 1234567, test::kRecordingStart + 5'987'654'321ULL);
  doc.m_jobSummary.Add(u"Date:", u"17 d\u00E9c. 2026");
  doc.m_jobSummary.Add(u"Soci\u00E9t\u00E9:", u"\u00B5 \u00B0 \u2013");
  doc.m_events.InsertSorted(static_cast<std::int64_t>(test::kRecordingStart + 1'200'000'000ULL), 0, u"",
                            u"Pompe \u00B0C \u00E9\r\nArr\u00EAt");
}

struct GraphDialog {
  const char* name;
  std::function<void(test::DialogFileFixture&)> open;
};

const GraphDialog kGraphDialogs[] = {
    {"Graph Axis Properties", [](auto& t) { t.view->Run(cmd::kAxisProperties); }},
    {"Vertical Scale(s) left outer", [](auto& t) { t.ClickArea(0); }},
    {"Vertical Scale(s) right outer", [](auto& t) { t.ClickArea(1); }},
    {"Vertical Scale(s) left inner", [](auto& t) { t.ClickArea(2); }},
    {"Vertical Scale(s) right inner", [](auto& t) { t.ClickArea(3); }},
    {"Time", [](auto& t) { t.ClickArea(6); }},
    {"Graph Comments", [](auto& t) { t.view->Run(cmd::kTitleComments); }},
    {"Graph Title & Comments", [](auto& t) { t.view->Run(cmd::kTemplateComments); }},
    {"Data Settings", [](auto& t) { t.view->Run(cmd::kDataType); }},
    {"Pressure Transducer", [](auto& t) { t.view->Run(cmd::kCalibrationInfo); }},
    {"Data Scale", [](auto& t) { t.view->Run(cmd::kGainShift); }},
    {"Event", [](auto& t) { t.app().RunEventDialog(*t.doc, 0, t.doc->m_events.GetAt(0)->m_timeStart); }},
    {"Preferences", [](auto& t) { t.app().Run(cmd::kPreferences); }},
};

using UneditedOkTest = test::DialogFileFixture;

// Each dialog in turn over the same opened file: OK, save, the same bytes.
TEST_F(UneditedOkTest, EveryGraphDialogLeavesTheSavedGraphFileAsItWas) {
  Start();
  OpenGraphFile(FillAwkward);
  const Bytes opened = Saved();
  ASSERT_EQ(opened, readBytes(platform::nativePath(path)));
  answer = test::PressOk;
  for (const GraphDialog& dialog : kGraphDialogs) {
    shown.clear();
    dialog.open(*this);
    Repaint();
    EXPECT_EQ(shown.size(), 1u) << dialog.name;
    EXPECT_EQ(test::Difference(Saved(), opened), "") << dialog.name;
  }
  EXPECT_TRUE(prompter->shown().empty());
}

// The settings file as it is written ("%f" numbers), awkward: a sample
// interval whose text times 200 falls just short of a whole number, a logo
// scale that three decimals would round, Windows-1252 texts.
Bytes AwkwardSettingsFile() {
  ByteBuilder file;
  file.u32(0).u32(0).u32(3).u32(10);
  file.wide(u"C:\\Vessikon\\Mod\u00E8le \u00B0.krt").wide("0.145000").wide(u"C:\\Vessikon\\Logo \u00E9.png");
  file.wide("12.345678").wide(u"Capteur \u00B5 \u2013 1").wide(u"17 d\u00E9c. 2026");
  file.u32(3).wide(u"Druck \u00B0").wide(u"Pression \u00E9").wide(u"Aux \u00B5");
  return file.bytes;
}

const std::pair<const char*, int> kSettingsDialogs[] = {
    {"Sample Interval", cmd::kSampleInterval},
    {"Adjust Logo Scale", cmd::kLogoScale},
    {"Preferences", cmd::kPreferences},
};

// The defaults' dialogs, OK on what they show: the file written at exit is
// the file read at start.
TEST_F(UneditedOkTest, TheDefaultsDialogsLeaveTheSettingsFileAsItWas) {
  for (const auto& [name, command] : kSettingsDialogs) {
    const Bytes stored = AwkwardSettingsFile();
    korvane::test::writeBytes(ReportSettingsFile::ReportPath(), stored);
    Start();
    answer = test::PressOk;
    shown.clear();
    app().Run(command);
    EXPECT_EQ(shown.size(), 1u) << name;
    Stop();
    EXPECT_EQ(test::Difference(readBytes(ReportSettingsFile::ReportPath()), stored), "") << name;
  }
}

}  // namespace
}  // namespace krreport
