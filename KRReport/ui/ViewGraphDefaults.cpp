/*
 * Carries the program's settings over to a graph: format options, job texts and the first choice
 * of traces. AssignDefaultTraces works only on a graph that has data and no trace yet, taking the
 * format's trace codes or, if it names none, the first quantities the data kind offers. A code of
 * 0 means an empty slot throughout.
 */
#include "KRReport/ui/ViewGraphDefaults.h"

#include "KRReport/data/DataKind.h"
#include "KRReport/datatypes/TraceDataTypes.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/settings/ReportSettings.h"

namespace krreport {

namespace {

// Distinct colours for traces without a preset: red, blue, green, magenta.
constexpr std::uint32_t kSlotColours[CGraph::kSlotCount] = {0x0000FF, 0xFF0000, 0x008000, 0xFF00FF};

// Slots alternate between the sides: slot 0 is side 0, position 0, and slot 3 is side 1, position
// 1.
int SideOf(int slot) { return slot % 2; }
int PositionOf(int slot) { return slot / 2; }

// The quantities a data kind offers, "None" skipped, in list order.
std::vector<std::uint32_t> OfferedCodes(int kind) {
  std::vector<std::uint32_t> codes;
  const CUserDataTypeCollect& list = TraceDataTypeLists().GetDataTypes(kind);
  for (int i = 0; i < list.GetCount(); ++i) {
    const CUserDataType* type = list.GetAt(i);
    if (type == nullptr || type->m_nTypeId == 0) continue;
    // The index sits above the low eight bits and the type id within them: index 2 with type 5
    // gives 0x205. A type id above 255 would run into the index.
    codes.push_back(static_cast<std::uint32_t>((type->m_nIndex << 8) | type->m_nTypeId));
  }
  return codes;
}

}  // namespace

GraphFormatSettings MakeGraphFormatSettings(const ReportSettings& settings) {
  const GraphFormat& format = settings.m_graphFormat;
  GraphFormatSettings out;
  out.YDivisions = format.m_nYDivisions;
  out.YUseMinMax = static_cast<std::uint32_t>(format.m_nYUseMinMax);
  out.YAutoScale = static_cast<std::uint32_t>(format.m_nYAutoScale);
  out.RealTimeFormat = format.m_nRealTimeFormat;
  out.IncludeJobSummary = settings.m_bIncludeJobSummary;
  // The callback refers to the format inside `settings`, so the result must not be used after
  // those settings are gone.
  out.TracePresetLimits = [&format](std::uint32_t code, double& min, double& max, std::int32_t& units) {
    // The units arrive unsigned and are handed on signed; when there is no preset, the caller's
    // `units` stays as it was.
    std::uint32_t presetUnits = 0;
    if (!format.GetTracePresetLimits(code, min, max, presetUnits)) return false;
    units = static_cast<std::int32_t>(presetUnits);
    return true;
  };
  return out;
}

void LoadJobTexts(CGraph& graph, const GraphFormat& format) {
  graph.m_strTitle = format.m_strDefaultTitle;
  graph.m_strRemark = format.m_strDefaultRemark;
  graph.m_aryHeadings = format.m_aryHeadings;
  graph.m_aryDetails = format.m_aryDetails;
}

bool HasAnyTrace(const CGraph& graph) {
  for (const GRAPHAXIS_T& axis : graph.m_axis)
    if (axis.AxisType != 0) return true;
  return false;
}

bool AssignDefaultTraces(CGraph& graph, const GraphFormat& format) {
  const int kind = graph.GetDataKind();
  // Traces already on the graph are never replaced; one used slot is enough to leave everything
  // alone.
  if (HasAnyTrace(graph) || kind == kNoData) return false;
  std::array<std::uint32_t, CGraph::kSlotCount> codes{};
  bool formatNamesOne = false;
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    codes[slot] = format.TraceType(SideOf(slot), PositionOf(slot));
    formatNamesOne = formatNamesOne || codes[slot] != 0;
  }
  // The fallback is all or nothing: a single trace named by the format keeps the offered
  // quantities out, and its other slots stay empty.
  if (!formatNamesOne) {
    const std::vector<std::uint32_t> offered = OfferedCodes(kind);
    // Stops at the shorter list: two offered quantities fill slots 0 and 1 and leave the rest at
    // 0.
    for (std::size_t slot = 0; slot < codes.size() && slot < offered.size(); ++slot)
      codes[slot] = offered[slot];
  }
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    if (codes[slot] == 0) continue;
    GRAPHAXIS_T& axis = graph.m_axis[slot];
    // The colour by slot applies only when the format has no preset for the code.
    if (!format.GetTracePreset(codes[slot], axis)) axis.Color = kSlotColours[slot];
    // Written after the preset, so the axis ends up with this code whatever the preset put there.
    axis.AxisType = codes[slot];
  }
  return true;
}

}  // namespace krreport
