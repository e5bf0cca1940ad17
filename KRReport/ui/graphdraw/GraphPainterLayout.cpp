// The page of a graph: the chart (frame, title, plot) and the footer box below.
#include <algorithm>

#include "KRReport/data/CReportData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphFormat.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"

namespace krreport {

namespace {

constexpr platform::COLORREF kBlack = 0x000000;
const std::u16string kLineBreak = u"\n\r";

// first, a line break and second (appended: a chain of + draws a false
// overlap warning from the compiler).
std::u16string twoLines(const std::u16string& first, const std::u16string& second) {
  std::u16string text;
  text.reserve(first.size() + kLineBreak.size() + second.size());
  text.append(first).append(kLineBreak).append(second);
  return text;
}

// Reads m_pReportData unchecked, so the caller must rule out null first.
bool cursorInData(const CGraph& graph) {
  return graph.m_nCursorSample >= 0 && graph.m_nCursorSample < graph.m_pReportData->GetSampleCount();
}

// The title and, unless the job summary goes into the report, the company line.
std::u16string headerText(const CGraph& graph) {
  // The first detail entry is the company line, the one the job box leaves out.
  const bool company = CurrentGraphFormat().IncludeJobSummary == 0 && !graph.m_aryDetails.empty() &&
                       !graph.m_aryDetails[0].empty();
  return company ? twoLines(graph.m_strTitle, graph.m_aryDetails[0]) : graph.m_strTitle;
}

// Only ever grows the array, so job rectangles measured earlier in the same draw survive.
void ensureTextRects(CGraph& graph) {
  if (graph.m_aryTextRects.size() < 3) graph.m_aryTextRects.resize(3);
}

}  // namespace

// Splits the page into chart and footer. The footer is measured first because the chart gets the
// height that remains, and because MeasureJobBox resets the text rectangles that DrawTitle then
// fills.
void GraphPainter::DrawGraph(const RECT& page, bool draw) {
  if (m_graph.m_pReportData == nullptr || !draw) return;
  const GraphFonts fonts = MakeGraphFonts(m_graph, m_dc);
  const int u = MarginUnit(m_dc);
  int footer = 0;
  SIZE jobBox;
  if (m_graph.m_bShowReadout != 0 && cursorInData(m_graph)) {
    // One caption row and nine sample rows, with three margins. With the read-out on but the
    // cursor outside the data the footer stays 0 and the chart fills the page height.
    footer = 3 * u + 10 * m_dc.LineHeight();
  } else if (m_graph.m_bShowReadout == 0) {
    MeasureJobBox(jobBox, u, fonts.box);
    footer = jobBox.cy;
  }
  const int side = m_dc.LogPixelsX() / 8;
  const RECT chart{page.left + side, page.top, page.right - side, page.bottom - footer};
  DrawChart(chart, u, fonts.title, fonts.chart);
  const RECT box{chart.left, chart.bottom, chart.right, page.bottom};
  if (m_graph.m_bShowReadout != 0)
    DrawReadout(box, u, fonts.box);
  else
    DrawJobBox(box, u, fonts.box);
}

void GraphPainter::DrawChartOnly(const RECT& rect, bool draw) {
  if (m_graph.m_pReportData == nullptr || !draw) return;
  const QFont font = MakeChartHeightFont(m_graph, m_dc);
  DrawChart(rect, MarginUnit(m_dc), font, font);
}

// Narrows one rectangle step by step: DrawTitle lowers its top, then DrawPlot reduces it to the
// plot itself. The grid has to precede the traces because it fills the plot background.
void GraphPainter::DrawChart(const RECT& rect, int u, const QFont& titleFont, const QFont& chartFont) {
  if (m_graph.m_pReportData == nullptr) return;
  // Written back to the graph, since DrawScaleColumn and DrawGrid divide by these counts.
  m_graph.m_nYDivisions = std::max(m_graph.m_nYDivisions, 1);
  m_graph.m_nXDivisions = std::max(m_graph.m_nXDivisions, 1);
  m_dc.FrameRect(toGdi(rect), kBlack);
  m_graph.m_rcFrame = rect;
  RECT area = toRECT(toGdi(rect).inflated(-2 * u, -2 * u));
  DrawTitle(area, u, titleFont);
  DrawPlot(area, u, chartFont);
  m_graph.m_rcPlot = area;
  DrawGrid(area);
  DrawTraces(area);
}

void GraphPainter::DrawTitle(RECT& rect, int u, const QFont& titleFont) {
  // The blank is stored in the graph itself, so the title is measured and drawn as a line of text
  // even when none was given.
  if (m_graph.m_strTitle.empty()) m_graph.m_strTitle.assign(1, u' ');
  ensureTextRects(m_graph);
  const QFont old = m_dc.SelectFont(titleFont, 0);
  const int titleHeight = MeasureTextLines(m_graph.m_strTitle).cy;
  m_graph.m_aryTextRects[0] = {rect.left + u, rect.top + u, rect.right - u, rect.top + titleHeight + u};
  const std::u16string text = headerText(m_graph);
  // The texts differ only when a company line was added; otherwise rectangle 2 is left as it was.
  if (text != m_graph.m_strTitle) {
    const int top = rect.top + titleHeight + u;
    m_graph.m_aryTextRects[2] = {rect.left + u, top, rect.right - u, top + MeasureTextLines(text).cy};
  }
  const std::uint32_t oldAlign = m_dc.SetTextAlign(TA_CENTER | TA_TOP);
  const platform::COLORREF oldColor = m_dc.SetTextColor(kBlack);
  // The bottom goes in as 0 and is filled in by DrawTextLines; the plot area then starts one
  // margin below it.
  RECT lines{rect.left + u, rect.top + u, rect.right - u, 0};
  DrawTextLines(lines, text, 0);
  rect.top = lines.bottom + u;
  m_dc.SetTextColor(oldColor);
  m_dc.SetTextAlign(oldAlign);
  m_dc.SelectFont(old);
}

// Returns -2 for a y inside the header band and -1 below it. For text 26 pixels high and a margin
// of 3 the band is 35, so 34 is inside and 35 is not. The font is put back because only the
// measurement needs it.
int GraphPainter::HitTestHeader(int /*x*/, int y, const RECT& /*rect*/) {
  std::u16string text = m_graph.m_strTitle;
  const std::u16string company = m_graph.m_aryDetails.empty() ? std::u16string() : m_graph.m_aryDetails[0];
  if (!company.empty()) text = text.empty() ? company : twoLines(text, company);
  const QFont old = m_dc.SelectFont(MakeChartHeightFont(m_graph, m_dc), 0);
  const int band = MeasureTextLines(text).cy + 3 * MarginUnit(m_dc);
  m_dc.SelectFont(old);
  return y < band ? -2 : -1;
}

}  // namespace krreport
