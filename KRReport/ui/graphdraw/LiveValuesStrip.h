#pragma once
// The strip of live values at the top of a recording view: one box per
// trace with data (slots in the order 0, 2, 1, 3), its caption and the last
// sample's value in the trace's colour. The graph starts below it.

#include <QPaintDevice>

namespace krreport {

class CGraph;
class GraphDC;

// The strip's height: the graph moves down this far while the strip shows.
inline constexpr int kLiveValuesHeight = 80;

void DrawLiveValues(const CGraph& graph, GraphDC& dc);
void DrawLiveValues(const CGraph& graph, QPaintDevice& device);

}  // namespace krreport
