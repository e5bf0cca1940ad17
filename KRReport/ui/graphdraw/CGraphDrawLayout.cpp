// The page of a graph: the chart (frame, title, plot) and the footer box below.
#include <algorithm>

#include "KRReport/data/CReportData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphFormat.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"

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

// m_pReportData must not be null here; DrawGraph tests it first.
bool cursorInData(const CGraph& graph) {
  return graph.m_nCursorSample >= 0 && graph.m_nCursorSample < graph.m_pReportData->GetSampleCount();
}

// The title and, unless the job summary goes into the report, the company line.
std::u16string headerText(const CGraph& graph) {
  const bool company = CurrentGraphFormat().IncludeJobSummary == 0 && !graph.m_aryDetails.empty() &&
                       !graph.m_aryDetails[0].empty();
  return company ? twoLines(graph.m_strTitle, graph.m_aryDetails[0]) : graph.m_strTitle;
}

// DrawTitle writes slots 0 and 2. DrawChartOnly gets there without MeasureJobBox, so the array may
// still be too short.
void ensureTextRects(CGraph& graph) {
  if (graph.m_aryTextRects.size() < 3) graph.m_aryTextRects.resize(3);
}

}  // namespace

// The footer is measured before anything is drawn, because the chart takes the height that is
// left. With the read-out on but the cursor outside the data, the footer stays 0 and the chart
// reaches the bottom of the page.
void CGraph::DrawGraph(GraphDC& dc, const RECT& page, bool draw) {
  if (m_pReportData == nullptr || !draw) return;
  const GraphFonts fonts = MakeGraphFonts(*this, dc);
  const int u = MarginUnit(dc);
  int footer = 0;
  SIZE jobBox;
  if (m_bShowReadout != 0 && cursorInData(*this)) {
    // Ten lines are the caption row and the nine sample rows of DrawReadout; 2u of the margin lies
    // above the samples and u below.
    footer = 3 * u + 10 * dc.LineHeight();
  } else if (m_bShowReadout == 0) {
    MeasureJobBox(dc, jobBox, u, fonts.box);
    footer = jobBox.cy;
  }
  // An eighth of an inch on either side: 12 pixels at 96 dpi.
  const int side = dc.LogPixelsX() / 8;
  const RECT chart{page.left + side, page.top, page.right - side, page.bottom - footer};
  DrawChart(dc, chart, u, fonts.title, fonts.chart);
  const RECT box{chart.left, chart.bottom, chart.right, page.bottom};
  if (m_bShowReadout != 0)
    DrawReadout(dc, box, u, fonts.box);
  else
    DrawJobBox(dc, box, u, fonts.box);
}

void CGraph::DrawChartOnly(GraphDC& dc, const RECT& rect, bool draw) {
  if (m_pReportData == nullptr || !draw) return;
  const QFont font = MakeChartHeightFont(*this, dc);
  DrawChart(dc, rect, MarginUnit(dc), font, font);
}

void CGraph::DrawChart(GraphDC& dc, const RECT& rect, int u, const QFont& titleFont, const QFont& chartFont) {
  if (m_pReportData == nullptr) return;
  // DrawScaleColumn and DrawGrid divide by these counts, so they are raised to at least 1 in the
  // graph itself.
  m_nYDivisions = std::max(m_nYDivisions, 1);
  m_nXDivisions = std::max(m_nXDivisions, 1);
  dc.FrameRect(toGdi(rect), kBlack);
  m_rcFrame = rect;
  RECT area = toRECT(toGdi(rect).inflated(-2 * u, -2 * u));
  // The area shrinks from call to call: DrawTitle moves its top below the header and DrawPlot cuts
  // it down to the plot. The grid fills the background, so the traces have to follow it.
  DrawTitle(dc, area, u, titleFont);
  DrawPlot(dc, area, u, chartFont);
  m_rcPlot = area;
  DrawGrid(dc, area);
  DrawTraces(dc, area);
}

void CGraph::DrawTitle(GraphDC& dc, RECT& rect, int u, const QFont& titleFont) {
  if (m_strTitle.empty()) m_strTitle.assign(1, u' ');
  ensureTextRects(*this);
  const QFont old = dc.SelectFont(titleFont, 0);
  const int titleHeight = MeasureTextLines(dc, m_strTitle).cy;
  m_aryTextRects[0] = {rect.left + u, rect.top + u, rect.right - u, rect.top + titleHeight + u};
  const std::u16string text = headerText(*this);
  // The texts differ when headerText has added the company line.
  if (text != m_strTitle) {
    const int top = rect.top + titleHeight + u;
    m_aryTextRects[2] = {rect.left + u, top, rect.right - u, top + MeasureTextLines(dc, text).cy};
  }
  const std::uint32_t oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
  const platform::COLORREF oldColor = dc.SetTextColor(kBlack);
  RECT lines{rect.left + u, rect.top + u, rect.right - u, 0};
  DrawTextLines(dc, lines, text, 0);
  // DrawTextLines has set the bottom of the lines, so the plot area starts one margin unit below
  // the header.
  rect.top = lines.bottom + u;
  dc.SetTextColor(oldColor);
  dc.SetTextAlign(oldAlign);
  dc.SelectFont(old);
}

// Answers -2 for a point in the header band and -1 below it; only y counts, measured from 0. A
// text 40 high with u = 4 gives a band of 52, so y = 51 is inside and y = 52 is not.
int CGraph::HitTestHeader(GraphDC& dc, int /*x*/, int y, const RECT& /*rect*/) {
  std::u16string text = m_strTitle;
  const std::u16string company = m_aryDetails.empty() ? std::u16string() : m_aryDetails[0];
  if (!company.empty()) text = text.empty() ? company : twoLines(text, company);
  const QFont old = dc.SelectFont(MakeChartHeightFont(*this, dc), 0);
  const int band = MeasureTextLines(dc, text).cy + 3 * MarginUnit(dc);
  dc.SelectFont(old);
  return y < band ? -2 : -1;
}

}  // namespace krreport
