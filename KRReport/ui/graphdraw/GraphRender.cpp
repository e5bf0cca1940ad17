/*
 * Stacks a painter, a GraphDC on it and a temporary GraphPainter over the given paint device for
 * the length of one call, so nothing of them outlives the drawing.
 */
#include "KRReport/ui/graphdraw/GraphRender.h"

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"

namespace krreport {

void RenderGraph(CGraph& graph, QPaintDevice& device, const RECT& page) {
  platform::GdiPainter painter(device);
  GraphDC dc(painter);
  GraphPainter(graph, dc).DrawGraph(page, true);
}

void RenderChartOnly(CGraph& graph, QPaintDevice& device, const RECT& rect) {
  platform::GdiPainter painter(device);
  GraphDC dc(painter);
  GraphPainter(graph, dc).DrawChartOnly(rect, true);
}

}  // namespace krreport
