#include "KRReport/ui/graphdraw/GraphRender.h"

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"

namespace krreport {

void RenderGraph(CGraph& graph, QPaintDevice& device, const RECT& page) {
  platform::GdiPainter painter(device);
  GraphDC dc(painter);
  graph.DrawGraph(dc, page, true);
}

void RenderChartOnly(CGraph& graph, QPaintDevice& device, const RECT& rect) {
  platform::GdiPainter painter(device);
  GraphDC dc(painter);
  graph.DrawChartOnly(dc, rect, true);
}

}  // namespace krreport
