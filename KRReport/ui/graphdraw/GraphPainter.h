#pragma once
// Draws a CGraph on a GraphDC: the page, the chart, its traces and boxes.
// Screen, preview and printer all draw through it. A draw also records where
// each element landed (m_rcFrame, m_rcPlot, m_rcScale, m_aryTextRects,
// m_aryAreaRects, m_rcReadout, m_nPlotBottom) in the graph, which the view's
// hit tests read afterwards; hence the painter holds the graph writable.

#include <array>
#include <string>

#include "KRReport/graph/GraphTypes.h"

class QFont;

namespace krreport {

class CGraph;
class CKorvaneData;
class GraphDC;

class GraphPainter {
 public:
  GraphPainter(CGraph& graph, GraphDC& dc) : m_graph(graph), m_dc(dc) {}

  void DrawGraph(const RECT& page, bool draw);
  void DrawChartOnly(const RECT& rect, bool draw);
  void DrawChart(const RECT& rect, int u, const QFont& titleFont, const QFont& chartFont);
  void DrawTitle(RECT& rect, int u, const QFont& titleFont);
  void DrawPlot(RECT& rect, int u, const QFont& chartFont);
  void DrawGrid(const RECT& plot);
  void DrawLegend(int slot, const RECT& column, int u);
  void DrawScaleColumn(int slot, const RECT& column, int labelHeight, const std::string& format, int u);
  void DrawTextLines(RECT& rect, const std::u16string& text, int escapement);
  SIZE MeasureTextLines(const std::u16string& text, int limit = -1);
  int HitTestHeader(int x, int y, const RECT& rect);
  void MeasureTimeLabel(SIZE& size, std::string& format);
  void DrawTimeLabels(const RECT& area, int labelWidth, int labelHeight, const std::string& format,
                      int offset);
  void DrawTraces(const RECT& plot);
  void DrawTrace(int slot, CKorvaneData* set, int kind, int channel, const RECT& plot, int first, int last);
  void DrawSpecialTrace(int slot, const RECT& plot, int first, int last);
  void MeasureJobBox(SIZE& size, int u, const QFont& boxFont);
  void DrawJobBox(const RECT& box, int u, const QFont& boxFont);
  void DrawReadout(const RECT& box, int u, const QFont& boxFont);
  void MeasureLegendBoxes(int available, int u, std::array<bool, 2>& twoRows, SIZE& left, SIZE& right);
  void DrawLegendBoxes(int u, const std::array<bool, 2>& twoRows, const RECT& left, const RECT& right);

 private:
  CGraph& m_graph;
  GraphDC& m_dc;
};

}  // namespace krreport
