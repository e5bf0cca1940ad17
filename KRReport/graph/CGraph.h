#pragma once
// The report's graph: what it shows (four trace slots with their scales, a
// time window, title, remark and job entries), how it looks (font, colours,
// legends, labels, division counts) and, after every draw, where each element
// landed. Every report view owns one and points it at the document's data.
//
// This is the report program's graph, not the logger's live graph.
//
// The header is shared by several modules: the model and its records
// (CGraph.cpp, GraphRecord.cpp), the scaling and the time window, each in its
// own group below and its own source files. GraphPainter (ui/graphdraw) draws it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KRReport/curves/GRAPHAXIS_T.h"
#include "KRReport/data/ValueKind.h"
#include "KRReport/graph/GraphSize.h"
#include "KRReport/graph/GraphTypes.h"
#include "platform/files/Archive.h"
#include "platform/files/LogFont.h"

namespace krreport {

class CGraphCommentsCollect;
class CKorvaneData;
class CReportData;
class CUserDataTypeCollect;
namespace units {
class CGraphData;
}

class CGraph {
 public:
  // The slots: 2 x position + side.
  static constexpr int kSlotCount = 4;
  enum Slot : int { kLeftOuter = 0, kRightOuter = 1, kLeftInner = 2, kRightInner = 3 };
  // Job entries (m_aryDetails).
  enum JobEntry : int {
    kCompany = 0,
    kLease = 1,
    kDate = 2,
    kCalibratedOn = 3,
    kRecordedBy = 4,
    kWitnessedBy = 5,
    kTicket = 6,
    kSerialNumber = 7,
    kCalibrationInfo = 8,
  };
  static constexpr int kRectSlots = 20;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  // The type code the graph collection stores for a graph.
  static constexpr int kGraphTypeCode = 1;

  CGraph();
  virtual ~CGraph();
  CGraph(const CGraph&) = default;
  CGraph& operator=(const CGraph&) = default;

  // A copy of every member; the data and lists it points to stay shared.
  virtual std::unique_ptr<CGraph> Clone() const;
  static std::unique_ptr<CGraph> CreateGraph(int typeCode);
  int IsGraphObject() const { return kGraphTypeCode; }

  void SetDefaults();

  // ---- report data --------------------------------------------------------
  int GetDataKind() const;
  void SetDataKind(int kind);
  FileTime64 GetDataFirstTime() const;
  FileTime64 GetDataLastTime() const;

  // ---- trace codes and units ----------------------------------------------
  // Code: data-type id in the low byte, channel index in the second.
  static void DecodeTraceType(std::uint32_t code, int& valueKind, int& channel);
  static void MakeTraceCode(int valueKind, int channel, std::uint32_t& code);
  // Decodes and selects the channel in the report data; false for value kind 0
  // or without report data (then `set` is null).
  bool SelectTraceChannel(std::uint32_t code, CKorvaneData*& set, int& valueKind, int& channel) const;
  // The channel's extreme over the data set; `value` is untouched for value kind 0.
  void GetTraceMinimum(std::uint32_t code, double& value) const;
  void GetTraceMaximum(std::uint32_t code, double& value) const;
  // The unit object of a code (null for ids without one), named after the
  // entry of the trace list of the data's kind.
  std::unique_ptr<units::CGraphData> CreateUnitsForDataType(std::uint32_t code) const;
  // The same for the n-th entry of that list; a position outside it throws std::out_of_range.
  std::unique_ptr<units::CGraphData> CreateUnitsForListItem(int position) const;
  // The trace list of the data's kind.
  const CUserDataTypeCollect& GetTraceList() const;

  // ---- time window ----------------------------------------------------------
  // The displayed range as instants (FILETIME counts).
  void GetTimeRange(FileTime64& from, FileTime64& to) const;
  void SetTimeRange(FileTime64 from, FileTime64 to);

  // ---- records (GraphRecord.cpp) ------------------------------------------
  static constexpr std::uint32_t kRecordVersion = 6;
  static constexpr std::uint32_t kSettingsVersion = 1;
  // The graph record, by the archive's direction. `dataVersion` is the graph
  // file's data version (ignored when storing). Before loading, the view sets
  // m_pReportData and m_nDocTag. Throws platform::ArchiveError.
  void SerializeRecord(platform::Archive& ar, int dataVersion);
  // The settings record of report templates.
  void SerializeSettings(platform::Archive& ar);
  // The graph record's fields as the graph holds them, without the rules a
  // store applies to the graph first: what a draw may compare, never change.
  void WriteRecordFields(platform::Archive& ar) const;

  // ---- scaling (CGraphScale.cpp) ------------------------------------------
  // CalcAxisScale with the graph's maximum vertical division count.
  void CalcScale(std::uint32_t flags, double& min, double& max, std::int32_t& count, double& step) const;
  // Limits for the trace an axis page edits, from the data or the presets.
  void AutoScaleTrace(int side, std::uint32_t code, std::int32_t& divisions, double& min, double& max,
                      std::int32_t& units) const;
  // Keeps the four slots covering the data while recording.
  void UpdateAutoScale();
  // Decimals (up to max) that show value's last nonzero digit.
  static int CountDecimals(double value, int max);

  // ---- time window (CGraphTime.cpp) -----------------------------------------
  void FitTimeAxis(FileTime64 first, FileTime64 last);
  bool FollowLiveData();
  void SetTimeRangeFromData();
  void SetTimeWindow(std::int64_t length);
  // The window shown, as instants.
  FileTime64 GetWindowStart() const;
  FileTime64 GetWindowEnd() const;

  // ---- members ------------------------------------------------------------
  std::array<double, 2> m_dYStep{};
  std::int32_t m_nDrawSlot = 0;
  std::array<GRAPHAXIS_T, kSlotCount> m_axis{};
  std::array<std::int32_t, kSlotCount> m_nScaleFlags{};
  std::u16string m_strTitle;
  std::u16string m_strRemark;
  std::u16string m_strJobMirror;
  std::int32_t m_nXAutoDiv = 0;
  std::int32_t m_nYAutoDiv = 1;
  std::int32_t m_bFollowLive = 0;
  std::int32_t m_nLeftAxisOptions = 10;
  std::int32_t m_nRightAxisOptions = 10;
  std::int32_t m_nTimeAxisOptions = 0;
  std::array<RECT, kSlotCount> m_rcScale{};
  std::array<std::int32_t, kSlotCount> m_bScaleHidden{};
  std::array<std::int32_t, kSlotCount> m_bTraceHidden{};
  std::int32_t m_nGraphFormat = 0;
  CGraphCommentsCollect* m_pJobComments = nullptr;
  CGraphCommentsCollect* m_pEvents = nullptr;
  std::vector<std::u16string> m_aryHeadings;
  std::vector<std::u16string> m_aryDetails;
  COLORREF m_crGrid = 0x808080;
  COLORREF m_crPlotBack = 0xFFFFFF;
  std::int32_t m_nMaxYDivisions = 10;
  std::int32_t m_nMaxXDivisions = 10;
  std::int32_t m_bStartSet = 0;
  std::int32_t m_bElapsed = 0;
  std::int32_t m_nTimeUnit = 0;
  std::int32_t m_nIntervalUnit = 0;
  std::int32_t m_nTemplateSpare = 0;
  std::int32_t m_nStartSec = 0;
  std::int32_t m_nStopSec = 0;
  std::int64_t m_nStartTicks = 0;
  std::int64_t m_nStopTicks = 0;
  FileTime64 m_ftOrigin = 0;
  FileTime64 m_ftEnd = 0;
  std::array<std::uint8_t, 8> m_templateReserved{};
  // lfHeight is a size in points, turned into device units when drawing.
  platform::LogFontW m_font;
  CReportData* m_pReportData = nullptr;  // not owned
  std::uint32_t m_nDocTag = 0;           // the graph file's tag word
  std::int32_t m_nYDivisions = 10;
  std::int32_t m_nXDivisions = 10;
  RECT m_rcPlot;
  std::int32_t m_nFirstSample = -1;
  std::array<std::u16string, kSlotCount> m_strLabel;
  std::array<std::int32_t, 2> m_bUseLabel{};
  std::array<std::int32_t, 2> m_bIncludeUnits{1, 1};
  std::int32_t m_bShowLegend = 0;
  std::int32_t m_nXPageFlag = 0;
  std::int32_t m_nDivLinkSide = 0;
  std::array<double, 2> m_dTracePair{};  // zero: the id 24 trace is the plain pressure
  std::vector<RECT> m_aryTextRects;
  std::vector<RECT> m_aryAreaRects;
  RECT m_rcReadout;
  RECT m_rcFrame;
  std::int32_t m_nPlotBottom = 0;
  std::int32_t m_nCursorSample = 0;
  std::uint8_t m_bShowReadout = 0;

 private:
  // ---- record helpers (GraphRecord.cpp) -------------------------------------
  void StoreRecord(platform::Archive& ar);
  void LoadRecord(platform::Archive& ar, int dataVersion);
  void LoadRecordTail(platform::Archive& ar, std::uint32_t version, int dataVersion);
  void LoadNarrowFont(platform::Archive& ar);
  void LoadSlots(platform::Archive& ar, std::uint32_t count);
  void StoreLabels(platform::Archive& ar) const;
  void LoadLabels(platform::Archive& ar);
  void DeriveWindow();
  void ConvertTraceCodes(bool flowTable);
  void FinishRecordLoad();
};

}  // namespace krreport
