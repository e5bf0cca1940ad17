/*
 * Sets up the graph's default state, translates packed trace codes into data channels and unit
 * objects, and keeps the displayed time window. A code goes through DecodeTraceType to
 * SelectTraceChannel, which picks the data set that the minimum and maximum are read from. Unit
 * objects depend on the code's low byte and on the trace list of the data's kind. The report data
 * is borrowed and may be null, in which case the getters give fallback values; SetDefaults clears
 * the pointer, so it has to be set again after a reset.
 */
#include "KRReport/graph/CGraph.h"

#include "KRReport/data/CReportData.h"
#include "KRReport/datatypes/TraceDataTypes.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {

CGraph::CGraph() {
  // SetDefaults leaves the scale rectangles, hidden flags, colours, cursor and readout flag alone.
  // They are set only here, so a later reset keeps them.
  SetDefaults();
  m_nYAutoDiv = 1;
  m_rcScale = {};
  m_bScaleHidden = {};
  m_bTraceHidden = {};
  // Both lists get their full kRectSlots entries at once, so every slot index is valid before the
  // first draw.
  m_aryTextRects.assign(kRectSlots, RECT{});
  m_aryAreaRects.assign(kRectSlots, RECT{});
  m_crGrid = 0x808080;
  m_crPlotBack = 0xFFFFFF;
  m_nCursorSample = 0;
  m_bShowReadout = 0;
}

CGraph::~CGraph() = default;

std::unique_ptr<CGraph> CGraph::Clone() const { return std::make_unique<CGraph>(*this); }

std::unique_ptr<CGraph> CGraph::CreateGraph(int typeCode) {
  // Any other type code gives null, which the caller has to check.
  return typeCode == kGraphTypeCode ? std::make_unique<CGraph>() : nullptr;
}

void CGraph::SetDefaults() {
  m_dYStep = {100.0, 100.0};
  for (GRAPHAXIS_T& slot : m_axis) slot = GRAPHAXIS_T{.UpperLimit = 500.0, .LowerLimit = 0.0};
  m_nScaleFlags = {12, 12, 12, 12};
  m_strTitle.clear();
  m_strRemark.clear();
  m_strJobMirror.clear();
  m_nYAutoDiv = 1;
  m_bFollowLive = 0;
  m_nLeftAxisOptions = 10;
  m_nRightAxisOptions = 10;
  m_nGraphFormat = 0;
  m_aryHeadings.clear();
  m_aryDetails.clear();
  m_nMaxYDivisions = 10;
  m_nMaxXDivisions = 10;
  // With both flags off, GetTimeRange reads m_ftOrigin and m_ftEnd and ignores the tick offsets.
  m_bStartSet = 0;
  m_bElapsed = 0;
  m_nTimeUnit = 0;
  m_nIntervalUnit = 0;
  m_nTemplateSpare = 0;
  m_nStartSec = 0;
  m_nStopSec = 0;
  m_nStartTicks = 0;
  m_nStopTicks = 0;
  m_ftOrigin = 0;
  m_ftEnd = 0;
  m_templateReserved = {};
  // Starting from a fresh LogFontW drops any style set earlier, before the size, weight and face
  // are filled in.
  m_font = platform::LogFontW{};
  m_font.lfHeight = 12;
  m_font.lfWeight = 400;
  m_font.setFaceName(u"Arial");
  // The pointer is cleared but the data is not freed, since the graph does not own it. Until it is
  // set again, trace lookups fail and the data kind reads as kNoData.
  m_pReportData = nullptr;
  m_nYDivisions = 10;
  m_nXDivisions = 10;
  m_nFirstSample = -1;
  m_strLabel = {};
  m_bUseLabel = {0, 0};
  m_bIncludeUnits = {1, 1};
  m_bShowLegend = 0;
  m_nDivLinkSide = 0;
}

int CGraph::GetDataKind() const { return m_pReportData ? m_pReportData->m_nDataKind : kNoData; }

void CGraph::SetDataKind(int kind) {
  if (m_pReportData) m_pReportData->m_nDataKind = kind;
}

FileTime64 CGraph::GetDataFirstTime() const { return m_pReportData ? m_pReportData->m_ftFirst : 0; }

// Without data the first and last times are 0 and 1, so the range is one tick long and never
// empty.
FileTime64 CGraph::GetDataLastTime() const { return m_pReportData ? m_pReportData->m_ftLast : 1; }

// Bits above the low 16 are ignored. An id without a case leaves valueKind at kNoValue, while
// channel still receives the second byte.
void CGraph::DecodeTraceType(std::uint32_t code, int& valueKind, int& channel) {
  const int id = static_cast<int>(code & 0xFFu);
  const int index = static_cast<int>((code >> 8) & 0xFFu);
  channel = index;
  valueKind = kNoValue;
  switch (id) {
    case kTracePressure:
      valueKind = kPressure;
      break;
    case kTraceSecondPressure:
      // The second pressure lies one channel above the index: a second byte of 0 gives channel 1,
      // and 2 gives channel 3.
      valueKind = kPressure, channel = index + 1;
      break;
    case kTraceTemperature:
      valueKind = kTemperature;
      break;
    case kTraceTension:
      valueKind = kTension;
      break;
    case kTraceDepth:
      valueKind = kDepth;
      break;
    case kTraceSecondaryDepth:
      valueKind = kDepth, channel = index + 1;
      break;
    case kTraceFlowRate:
      valueKind = kFlowRate;
      break;
    case kTraceVolume:
      valueKind = kVolume;
      break;
    case kTraceSpeed:
      valueKind = kSpeed;
      break;
    case kTraceVoltage1:
    case kTraceVoltage2:
    case kTraceVoltage3:
    case kTraceVoltage4:
      // The id's distance from kTraceVoltage1 is added to the second byte, so kTraceVoltage1 with
      // a second byte of 3 gives channel 3. The frequency ids work the same way from
      // kTraceFrequency1.
      valueKind = kVoltage, channel = index + id - kTraceVoltage1;
      break;
    case kTraceFrequency1:
    case kTraceFrequency2:
    case kTraceFrequency3:
    case kTraceFrequency4:
      valueKind = kFrequency, channel = index + id - kTraceFrequency1;
      break;
    case kTraceUnitlessValue:
      valueKind = kUnitlessValue;
      break;
    case kTraceUnitlessSignal:
      valueKind = kUnitlessSignal;
      break;
    case kTraceTorque:
      valueKind = kTorque;
      break;
    case kTraceRpm:
      valueKind = kRpm;
      break;
    default:
      break;  // the summed and bottom-hole traces are drawn specially; others show nothing
  }
}

void CGraph::MakeTraceCode(int valueKind, int channel, std::uint32_t& code) {
  int id = 0;
  switch (valueKind) {
    case kDepth:
      id = channel == 1 ? kTraceSecondaryDepth : kTraceDepth;
      break;
    case kSpeed:
      id = kTraceSpeed;
      break;
    case kTension:
      id = kTraceTension;
      break;
    case kPressure:
      id = channel == 1 ? kTraceSecondPressure : kTracePressure;
      break;
    case kTemperature:
      id = kTraceTemperature;
      break;
    case kVolume:
      id = kTraceVolume;
      break;
    case kFlowRate:
      id = kTraceFlowRate;
      break;
    case kTorque:
      id = kTraceTorque + channel;
      break;
    case kRpm:
      id = kTraceRpm + channel;
      break;
    case kVoltage:
      id = kTraceVoltage1 + channel;
      break;
    case kFrequency:
      id = kTraceFrequency1 + channel;
      break;
    case kUnitlessValue:
      id = kTraceUnitlessValue + channel;
      break;
    default:
      break;
  }
  code = (static_cast<std::uint32_t>(channel) << 8) | static_cast<std::uint32_t>(id);
}

// Test the result rather than the pointer: an id without a value kind still reaches SelectChannel,
// so set can be non-null when this returns false.
bool CGraph::SelectTraceChannel(std::uint32_t code, CKorvaneData*& set, int& valueKind, int& channel) const {
  DecodeTraceType(code, valueKind, channel);
  set = m_pReportData ? &m_pReportData->SelectChannel(valueKind, channel) : nullptr;
  return set && valueKind != kNoValue;
}

// Without report data, value also stays as it was, so callers must give it a starting value.
void CGraph::GetTraceMinimum(std::uint32_t code, double& value) const {
  CKorvaneData* set = nullptr;
  int kind = 0;
  int channel = 0;
  if (SelectTraceChannel(code, set, kind, channel)) value = set->GetMinimum(kind, channel);
}

void CGraph::GetTraceMaximum(std::uint32_t code, double& value) const {
  CKorvaneData* set = nullptr;
  int kind = 0;
  int channel = 0;
  if (SelectTraceChannel(code, set, kind, channel)) value = set->GetMaximum(kind, channel);
}

// With no report data this is the list for kNoData. The reference belongs to the shared lists, not
// to the graph.
const CUserDataTypeCollect& CGraph::GetTraceList() const {
  return TraceDataTypeLists().GetDataTypes(GetDataKind());
}

namespace {

// Covers more ids than DecodeTraceType: the bottom-hole and summed traces have units here although
// they decode to no value kind. Torque shares the tension class.
std::unique_ptr<units::CGraphData> UnitsOfId(int id, std::u16string name) {
  using namespace units;
  switch (id) {
    case kTracePressure:
    case kTraceSecondPressure:
    case kTraceBottomHolePressure:
      return std::make_unique<CPressure>(std::move(name));
    case kTraceTemperature:
      return std::make_unique<CTemperature>(std::move(name));
    case kTraceTension:
    case kTraceTorque:
      return std::make_unique<CTension>(std::move(name));
    case kTraceDepth:
    case kTraceSecondaryDepth:
      return std::make_unique<CDepth>(std::move(name));
    case kTraceFlowRate:
    case kTraceSummedFlowRate:
      return std::make_unique<CRate>(std::move(name));
    case kTraceVolume:
    case kTraceSummedVolume:
      return std::make_unique<CVolume>(std::move(name));
    case kTraceSpeed:
      return std::make_unique<CSpeed>(std::move(name));
    case kTraceVoltage1:
    case kTraceVoltage2:
    case kTraceVoltage3:
    case kTraceVoltage4:
      return std::make_unique<CVoltage>(std::move(name));
    case kTraceFrequency1:
    case kTraceFrequency2:
    case kTraceFrequency3:
    case kTraceFrequency4:
      return std::make_unique<CFrequency>(std::move(name));
    case kTraceUnitlessValue:
    case kTraceUnitlessSignal:
      return std::make_unique<CGraphData>(std::move(name));
    case kTraceRpm:
      return std::make_unique<CTachUnits>(std::move(name));
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<units::CGraphData> CGraph::CreateUnitsForDataType(std::uint32_t code) const {
  // The low byte alone picks the unit class, but the name is looked up with the whole code,
  // channel byte included.
  return UnitsOfId(static_cast<int>(code & 0xFFu), GetTraceList().GetName(code));
}

std::unique_ptr<units::CGraphData> CGraph::CreateUnitsForListItem(int position) const {
  const CUserDataTypeCollect& list = GetTraceList();
  const CUserDataType* entry = list.GetAt(position);
  if (!entry) return nullptr;
  return UnitsOfId(entry->m_nTypeId, entry->m_strName);
}

// Gives back what SetTimeRange was last given, as long as the flags and window fields have not
// changed since; the flags only decide which fields hold the answer.
void CGraph::GetTimeRange(FileTime64& from, FileTime64& to) const {
  if (m_bElapsed && m_bStartSet) {
    from = m_ftOrigin + static_cast<FileTime64>(m_nStartTicks);
    to = m_ftOrigin + static_cast<FileTime64>(m_nStopTicks);
    return;
  }
  from = m_ftOrigin;
  to = m_ftEnd;
}

void CGraph::SetTimeRange(FileTime64 from, FileTime64 to) {
  // In elapsed mode with a start set, the origin stays put so that offsets keep counting from it.
  // It moves to the new start only if that start lies before it, which keeps the start offset from
  // going negative.
  const bool keepOrigin =
      m_bElapsed && m_bStartSet && static_cast<std::int64_t>(m_ftOrigin) <= static_cast<std::int64_t>(from);
  if (!keepOrigin) m_ftOrigin = from;
  // With the origin kept and a range from 30 s to 90 s after it, the ticks are 300,000,000 and
  // 900,000,000 and the seconds 30 and 90. If the origin moves to the start, the seconds are 0 and
  // 60.
  m_nStartTicks = static_cast<std::int64_t>(from - m_ftOrigin);
  m_nStopTicks = static_cast<std::int64_t>(to - m_ftOrigin);
  m_ftEnd = to;
  // Whole seconds only: the division drops the fraction, so 1.9 s is held as 1 and the tick fields
  // remain the exact values.
  m_nStartSec = static_cast<std::int32_t>(m_nStartTicks / kTicksPerSecond);
  m_nStopSec = static_cast<std::int32_t>(m_nStopTicks / kTicksPerSecond);
}

}  // namespace krreport
