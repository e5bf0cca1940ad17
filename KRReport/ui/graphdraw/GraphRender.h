#pragma once
// Where the view draws a graph: onto any paint device (a back-buffer image,
// a printer page), in the device's resolution, within a page rectangle.

#include <QPaintDevice>

#include "KRReport/graph/GraphTypes.h"

namespace krreport {

class CGraph;

// The whole graph page (chart and footer box).
void RenderGraph(CGraph& graph, QPaintDevice& device, const RECT& page);
// The chart alone (remarks hidden).
void RenderChartOnly(CGraph& graph, QPaintDevice& device, const RECT& rect);

}  // namespace krreport
