#pragma once
// The export layout of a graph: its shown traces (left outer, left inner,
// right outer, right inner) for the graph exports, or the five fixed flow
// columns of the events export, with the graph's time axis and window.

#include "KRReport/export/ExportLayout.h"

namespace krreport {

class CGraph;

ExportLayout GraphExportLayout(const CGraph& graph);
ExportLayout EventsExportLayout(const CGraph& graph);

}  // namespace krreport
