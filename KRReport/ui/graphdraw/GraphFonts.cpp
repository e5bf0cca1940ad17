/*
 * Turns the graph font's point size and the device resolution into the fonts and margin of one
 * draw. The height is computed once as a negative pixel count, scaled for each role on a copy of
 * the graph's font, and stripped of its sign when the QFont is made.
 */
#include "KRReport/ui/graphdraw/GraphFonts.h"

#include <cstdlib>

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "platform/gui/GdiLogFont.h"

namespace krreport {

namespace {

// -MulDiv(points, LOGPIXELSY, 72): a character height in device pixels.
int characterHeight(const CGraph& graph, const GraphDC& dc) {
  return -platform::mulDiv(graph.m_font.lfHeight, dc.LogPixelsY(), 72);
}

QFont fontOfHeight(platform::LogFontW font, int height) {
  return platform::fontFromPixelHeight(font, std::abs(height));
}

}  // namespace

int MarginUnit(const GraphDC& dc) { return RoundHalfUp(0.03 * dc.LogPixelsX()); }

GraphFonts MakeGraphFonts(const CGraph& graph, const GraphDC& dc) {
  const int height = characterHeight(graph, dc);
  platform::LogFontW title = graph.m_font;
  title.lfWeight = 700;
  platform::LogFontW chart = graph.m_font;
  chart.lfWeight = 400;
  chart.lfItalic = chart.lfUnderline = 0;
  platform::LogFontW box = graph.m_font;
  box.lfItalic = box.lfUnderline = 0;
  // Both divisions truncate toward zero: 12 points at 96 dpi give -16, so the chart font gets 10
  // pixels and the box font 12.
  return {fontOfHeight(title, height), fontOfHeight(chart, static_cast<int>(height / 1.5)),
          fontOfHeight(box, static_cast<int>(height / 1.25))};
}

QFont MakeChartHeightFont(const CGraph& graph, const GraphDC& dc) {
  return fontOfHeight(graph.m_font, static_cast<int>(characterHeight(graph, dc) / 1.5));
}

}  // namespace krreport
