/*
 * Carries a graph's axis settings into the properties dialog and back after OK. FillAxisDialog
 * loads the dialog and returns a record of each slot's trace code and list position.
 * TakeAxisDialog needs that same record to tell an untouched trace from a newly picked one.
 * Limits, labels and steps exist once per side in the dialog, while traces exist per slot.
 */
#include "KRReport/ui/AxisDialogExchange.h"

#include <climits>
#include <cmath>

#include "KRReport/datatypes/CUserDataType.h"
#include "KRReport/ui/dialogs/CGraphPropertiesDlg.h"

namespace krreport {

namespace {

// Adds a half and cuts the fraction, so 2.4 gives 2 and 2.5 gives 3. The limits are tested before
// the cast because converting an out-of-range double to an integer is undefined; 3e9 gives
// INT32_MAX.
std::int32_t WholeSeconds(double seconds) {
  const double whole = std::trunc(seconds + 0.5);
  return whole >= INT32_MAX ? INT32_MAX : whole <= INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(whole);
}

// A trace whose list position the operator did not change keeps its code,
// even one the current list lacks.
std::uint32_t TraceCodeOf(const CUserDataTypeCollect& types, const AxisDialogStart& start, int slot,
                          std::int32_t position) {
  // Must come before the range test: an unchanged position outside the list still has to return
  // the stored code, not 0.
  if (position == start.positions[slot]) return start.codes[slot];
  if (position < 0 || position >= types.GetCount()) return 0;
  const CUserDataType* entry = types.GetAt(position);
  return entry ? entry->Code() : 0;
}

}  // namespace

AxisDialogStart FillAxisDialog(CGraphPropertiesDlg& dlg, const CGraph& graph) {
  AxisDialogStart start;
  const CUserDataTypeCollect& types = graph.GetTraceList();
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    const GRAPHAXIS_T& axis = graph.m_axis[slot];
    start.codes[slot] = axis.AxisType;
    start.positions[slot] = types.FindIndex(axis.AxisType);
    // Even slots belong to side 0 and odd ones to side 1, so slot 3 is side 1, entry 1.
    // TakeAxisDialog splits the slot number the same way.
    dlg.SetAxisScale(slot % 2, slot / 2, {start.positions[slot], axis.LineType, axis.Units, axis.Color});
  }
  for (int side = 0; side < 2; ++side) {
    // Slots 0 and 1 supply the limits for their side; on OK every slot of a side receives that
    // side's pair.
    dlg.m_dMax[side] = graph.m_axis[side].UpperLimit;
    dlg.m_dMin[side] = graph.m_axis[side].LowerLimit;
    dlg.m_strLabel[side] = graph.m_strLabel[side];
    dlg.m_bShowLabel[side] = graph.m_bUseLabel[side];
    dlg.m_bUnitsInLabel[side] = graph.m_bIncludeUnits[side];
    dlg.m_dStep[side] = graph.m_dYStep[side];
  }
  dlg.m_bShowLegend = graph.m_bShowLegend == 1 ? 1 : 0;
  dlg.SetDataTimeRange(graph.GetDataFirstTime(), graph.GetDataLastTime());
  FileTime64 from = 0, to = 0;
  graph.GetTimeRange(from, to);
  dlg.SetTimeRange(from, to);
  dlg.m_nYDivisions = graph.m_nYDivisions;
  dlg.m_nXDivisions = graph.m_nXDivisions;
  dlg.SetTimeAxis(graph.m_bElapsed == 1 ? 1 : 0, graph.m_bStartSet == 1 ? 1 : 0, graph.m_nTimeUnit,
                  graph.m_nStartSec, graph.m_nStopSec, static_cast<std::uint64_t>(graph.m_nStartTicks),
                  static_cast<std::uint64_t>(graph.m_nStopTicks));
  dlg.m_nIntervalUnit = graph.m_nIntervalUnit;
  dlg.m_bOffset = graph.m_nXPageFlag == 1 ? 1 : 0;
  return start;
}

void TakeAxisDialog(CGraphPropertiesDlg& dlg, CGraph& graph, const AxisDialogStart& start) {
  const CUserDataTypeCollect& types = graph.GetTraceList();
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    const int side = slot % 2;
    AxisTraceEntry entry;
    dlg.GetAxisScale(side, slot / 2, entry);
    // The values go in by position, with the upper limit before the lower one.
    graph.m_axis[slot] = {TraceCodeOf(types, start, slot, entry.nPosition),
                          entry.LineType,
                          entry.Units,
                          entry.Color,
                          dlg.m_dMax[side],
                          dlg.m_dMin[side]};
  }
  for (int side = 0; side < 2; ++side) {
    graph.m_strLabel[side] = dlg.m_strLabel[side];
    graph.m_bUseLabel[side] = dlg.m_bShowLabel[side];
    graph.m_bIncludeUnits[side] = dlg.m_bUnitsInLabel[side];
    graph.m_dYStep[side] = dlg.m_dStep[side];
  }
  graph.m_bShowLegend = dlg.m_bShowLegend;
  graph.m_nYDivisions = dlg.m_nYDivisions;
  graph.m_nXDivisions = dlg.m_nXDivisions;

  double startSeconds = 0.0, stopSeconds = 0.0;
  std::uint64_t startTicks = 0, stopTicks = 0;
  // The flags and the unit land in the graph at once, so the elapsed test further down sees the
  // new choice. Seconds go through locals because they still need rounding.
  dlg.GetTimeAxis(graph.m_bElapsed, graph.m_bStartSet, graph.m_nTimeUnit, startSeconds, stopSeconds,
                  startTicks, stopTicks);
  // May run twice, the second time to put back what SetTimeRange changed, so it reads nothing but
  // the locals.
  const auto takeTimeAxis = [&] {
    graph.m_nStartSec = WholeSeconds(startSeconds);
    graph.m_nStopSec = WholeSeconds(stopSeconds);
    graph.m_nStartTicks = static_cast<std::int64_t>(startTicks);
    graph.m_nStopTicks = static_cast<std::int64_t>(stopTicks);
  };
  takeTimeAxis();
  // The range goes in where the graph would now show another one; an elapsed
  // axis then keeps the ticks of the typed start and stop (the range would
  // add the start to the stop on every OK).
  FileTime64 from = 0, to = 0, shownFrom = 0, shownTo = 0;
  dlg.GetTimeRange(from, to);
  graph.GetTimeRange(shownFrom, shownTo);
  if (from != shownFrom || to != shownTo) {
    graph.SetTimeRange(from, to);
    if (graph.m_bElapsed == 1 && graph.m_bStartSet == 1) takeTimeAxis();
  }
  graph.m_nIntervalUnit = dlg.m_nIntervalUnit;
  graph.m_nXPageFlag = dlg.m_bOffset;
}

}  // namespace krreport
