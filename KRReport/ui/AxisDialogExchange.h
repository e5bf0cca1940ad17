#pragma once
// How the graph window fills the "Graph Axis Properties" dialog from its
// graph and writes the dialog's values back after OK.

#include <array>
#include <cstdint>

#include "KRReport/data/ValueKind.h"
#include "KRReport/graph/CGraph.h"

namespace krreport {

class CGraphPropertiesDlg;

// What the dialog was given, so values the operator left alone stay exactly
// as they were.
struct AxisDialogStart {
  std::array<std::uint32_t, CGraph::kSlotCount> codes{};
  std::array<std::int32_t, CGraph::kSlotCount> positions{};
};

// The graph's traces, limits, labels, legend, divisions and time axis into
// the dialog (before its OnInitDialog).
AxisDialogStart FillAxisDialog(CGraphPropertiesDlg& dlg, const CGraph& graph);
// The dialog's values into the graph after OK.
void TakeAxisDialog(CGraphPropertiesDlg& dlg, CGraph& graph, const AxisDialogStart& start);

}  // namespace krreport
