// The report graph: defaults, trace codes, unit objects and the time range.
#include <gtest/gtest.h>

#include "KRReport/data/CReportData.h"
#include "KRReport/datatypes/TraceDataTypes.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/units/CGraphData.h"
#include "shared/calibration/CCalibrationTemplate.h"

namespace krreport {
namespace {

// Loading an older record leaves some of these values in place, for instance the slots it does not
// hold, so changing a default also changes how old files look.
TEST(GraphObject, ANewGraphHasItsDefaults) {
  CGraph g;
  for (const GRAPHAXIS_T& slot : g.m_axis) {
    EXPECT_EQ(slot.AxisType, 0u);
    EXPECT_EQ(slot.UpperLimit, 500.0);
    EXPECT_EQ(slot.LowerLimit, 0.0);
  }
  // The default step stands on its own: limits of 0 to 500 over 10 divisions would give 50.
  // Loading a graph record works the step out from its limits.
  EXPECT_EQ(g.m_dYStep, (std::array<double, 2>{100.0, 100.0}));
  EXPECT_EQ(g.m_nXDivisions, 10);
  EXPECT_EQ(g.m_nYDivisions, 10);
  EXPECT_EQ(g.m_nScaleFlags, (std::array<std::int32_t, 4>{12, 12, 12, 12}));
  EXPECT_EQ(g.m_bElapsed, 0);
  EXPECT_EQ(g.m_ftOrigin, 0u);
  EXPECT_EQ(g.m_ftEnd, 0u);
  EXPECT_EQ(g.m_font.faceName(), u"Arial");
  EXPECT_EQ(g.m_font.lfHeight, 12);
  EXPECT_EQ(g.m_font.lfWeight, 400);
  EXPECT_EQ(g.m_bShowLegend, 0);
  EXPECT_EQ(g.m_nDivLinkSide, 0);
  EXPECT_EQ(g.m_nFirstSample, -1);
  EXPECT_EQ(g.m_bIncludeUnits, (std::array<std::int32_t, 2>{1, 1}));
  EXPECT_EQ(g.m_aryTextRects.size(), 20u);
  EXPECT_EQ(g.m_aryAreaRects.size(), 20u);
  EXPECT_EQ(g.m_crGrid, 0x808080u);
  EXPECT_EQ(g.m_crPlotBack, 0xFFFFFFu);
  // With no report data attached the times are 0 and 1, so the range still has a length above
  // zero.
  EXPECT_EQ(g.GetDataFirstTime(), 0u);
  EXPECT_EQ(g.GetDataLastTime(), 1u);
  EXPECT_EQ(g.GetDataKind(), 0);
  EXPECT_NE(CGraph::CreateGraph(1), nullptr);
  EXPECT_EQ(CGraph::CreateGraph(2), nullptr);
  EXPECT_EQ(g.IsGraphObject(), 1);
}

// Decoding and making are checked against separate tables because one does not undo the other:
// kPressure with channel 1 is made as 0x0102, and 0x0102 decodes to channel 2.
TEST(GraphObject, TraceCodesDecodeAndAreMadeAsTheTablesSay) {
  struct Decode {
    std::uint32_t code;
    int kind;
    int channel;
  };
  // In these cases the channel is the high byte plus a step that belongs to the low byte: 0x0311
  // gives 3 + 3 = 6, 0x000C gives 0 + 2 = 2 and 0x0114 gives 1 + 0 = 1.
  for (const Decode& d :
       {Decode{0x0102, kPressure, 2}, Decode{0x000C, kVoltage, 2}, Decode{0x0016, kNoValue, 0},
        Decode{0x0311, kFrequency, 6}, Decode{0x0001, kPressure, 0}, Decode{0x0006, kDepth, 1},
        Decode{0x0114, kTorque, 1}, Decode{0x0115, kRpm, 1}, Decode{0x0012, 14, 0}, Decode{0x0013, 12, 0},
        Decode{0x0219, kNoValue, 2}}) {
    // Neither output starts at a value the cases expect, so a call that leaves one unset fails.
    int kind = -1;
    int channel = -1;
    CGraph::DecodeTraceType(d.code, kind, channel);
    EXPECT_EQ(kind, d.kind) << std::hex << d.code;
    EXPECT_EQ(channel, d.channel) << std::hex << d.code;
  }
  struct Make {
    int kind;
    int channel;
    std::uint32_t code;
  };
  // Here the high byte is the channel as passed in: channel 3 of kind 12 gives 0x0300, whose low
  // byte is 0.
  for (const Make& m : {Make{kPressure, 1, 0x0102}, Make{kFrequency, 3, 0x0311}, Make{kDepth, 0, 0x0005},
                        Make{kDepth, 1, 0x0106}, Make{kTorque, 1, 0x0115}, Make{kVoltage, 2, 0x020C},
                        Make{12, 3, 0x0300}, Make{kTemperature, 0, 0x0003}}) {
    std::uint32_t code = 0xFFFFFFFF;
    CGraph::MakeTraceCode(m.kind, m.channel, code);
    EXPECT_EQ(code, m.code) << m.kind << "/" << m.channel;
  }
}

TEST(GraphObject, UnitObjectsFollowTheIdAndTakeTheListName) {
  korvane::calibration::CCalibrationTemplate none;
  // The lists have to be built before a unit object can take its name from them.
  TraceDataTypeLists().Build(TraceChannelNames{}, none);
  CReportData data;
  CGraph g;
  g.m_pReportData = &data;
  data.m_nDataKind = kAdvance;
  // Ids 0 and 25 give a null pointer, while a list position out of range, as 99 below, throws.
  // Callers have to handle the two differently.
  EXPECT_EQ(g.CreateUnitsForDataType(0), nullptr);
  EXPECT_EQ(g.CreateUnitsForDataType(25), nullptr);
  auto ccl = g.CreateUnitsForDataType(12);
  ASSERT_NE(ccl, nullptr);
  EXPECT_NE(dynamic_cast<units::CVoltage*>(ccl.get()), nullptr);
  EXPECT_EQ(ccl->m_strName, u"CCL");
  EXPECT_NE(dynamic_cast<units::CPressure*>(g.CreateUnitsForDataType(24).get()), nullptr);
  EXPECT_NE(dynamic_cast<units::CTachUnits*>(g.CreateUnitsForDataType(21).get()), nullptr);
  EXPECT_EQ(g.CreateUnitsForListItem(1)->m_strName, u"Pressure");
  EXPECT_THROW(g.CreateUnitsForListItem(99), std::out_of_range);
}

TEST(GraphObject, TheTimeRangeKeepsElapsedOffsetsFromTheOrigin) {
  CGraph g;
  // With elapsed time off, the start becomes the origin, so the stop is kept as 1060 - 1000 = 60
  // seconds.
  g.SetTimeRange(1000'0000000, 1060'0000000);
  FileTime64 from = 0;
  FileTime64 to = 0;
  g.GetTimeRange(from, to);
  EXPECT_EQ(from, 1000'0000000u);
  EXPECT_EQ(to, 1060'0000000u);
  EXPECT_EQ(g.m_nStopSec, 60);

  g.m_bElapsed = g.m_bStartSet = 1;
  // Measured from the kept origin of 1000 seconds, the window runs from 10 to 30. GetTimeRange
  // adds the origin back and returns the times that were set.
  g.SetTimeRange(1010'0000000, 1030'0000000);  // after the origin: the origin stays
  EXPECT_EQ(g.m_ftOrigin, 1000'0000000u);
  EXPECT_EQ(g.m_nStartSec, 10);
  EXPECT_EQ(g.m_nStopSec, 30);
  g.GetTimeRange(from, to);
  EXPECT_EQ(from, 1010'0000000u);
  EXPECT_EQ(to, 1030'0000000u);

  // Offsets must not go below zero, so a start at 990 seconds becomes the new origin and its own
  // offset is 0.
  g.SetTimeRange(990'0000000, 1030'0000000);  // before the origin: it moves
  EXPECT_EQ(g.m_ftOrigin, 990'0000000u);
  EXPECT_EQ(g.m_nStartTicks, 0);
}

}  // namespace
}  // namespace krreport
