#include "KRReport/export/GraphExportLayout.h"

#include "KRReport/graph/CGraph.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {
namespace {

ExportTimeAxis TimeAxisOf(const CGraph& graph) {
  ExportTimeAxis axis;
  axis.m_bElapsed = graph.m_bElapsed != 0;
  axis.m_nTimeUnit = graph.m_nTimeUnit;
  axis.m_ftOrigin = graph.m_ftOrigin;
  graph.GetTimeRange(axis.m_ftStart, axis.m_ftEnd);
  return axis;
}

// A column of a trace code; false when the code names no trace with units.
bool AddColumn(ExportLayout& layout, const CGraph& graph, std::uint32_t code, int unit) {
  if (static_cast<std::int32_t>(code) <= 0) return false;
  std::unique_ptr<units::CGraphData> units = graph.CreateUnitsForDataType(code);
  if (!units) return false;
  ExportColumn column;
  CGraph::DecodeTraceType(code, column.m_nValueKind, column.m_nChannel);
  column.m_pUnits = std::move(units);
  column.m_nUnit = unit;
  layout.m_columns.push_back(std::move(column));
  return true;
}

}  // namespace

ExportLayout GraphExportLayout(const CGraph& graph) {
  ExportLayout layout;
  layout.m_time = TimeAxisOf(graph);
  for (int slot : {CGraph::kLeftOuter, CGraph::kLeftInner, CGraph::kRightOuter, CGraph::kRightInner}) {
    const GRAPHAXIS_T& axis = graph.m_axis[static_cast<std::size_t>(slot)];
    AddColumn(layout, graph, axis.AxisType, static_cast<int>(axis.Units));
  }
  return layout;
}

ExportLayout EventsExportLayout(const CGraph& graph) {
  // First and second pressure in kPa, temperature in C, flow rate in L/min, volume in m3.
  constexpr std::pair<std::uint32_t, int> kFixed[] = {{1, 1}, {2, 1}, {3, 0}, {7, 0}, {8, 0}};
  ExportLayout layout;
  layout.m_time = TimeAxisOf(graph);
  for (auto [code, unit] : kFixed) AddColumn(layout, graph, code, unit);
  return layout;
}

}  // namespace krreport
