// The time labels under the plot: clock times standing upright, or elapsed
// values in the axis unit lying flat.
#include <cmath>
#include <cstdint>

#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphFormat.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"
#include "KRReport/ui/graphdraw/GraphTexts.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {

namespace {

// An offset of the elapsed window, cut to whole seconds.
double wholeSeconds(std::int64_t ticks) {
  // NOLINTNEXTLINE(bugprone-integer-division): the Windows report labels the axis from whole seconds
  return static_cast<double>(ticks / CGraph::kTicksPerSecond);
}

// The elapsed window's ends in the axis unit, from whole seconds.
void elapsedEnds(const CGraph& graph, double& a, double& b) {
  const auto unit = graph.m_nTimeUnit;
  a = units::CTimeUnits::FromSeconds(wholeSeconds(graph.m_nStartTicks), unit);
  b = units::CTimeUnits::FromSeconds(wholeSeconds(graph.m_nStopTicks), unit);
}

}  // namespace

// Chooses the number or time format and measures the window's end label with it. DrawTimeLabels
// needs this same format and size, or its spacing will not match the text it draws.
void GraphPainter::MeasureTimeLabel(SIZE& size, std::string& format) {
  QString text;
  if (m_graph.m_bElapsed != 0) {
    double a = 0, b = 0;
    elapsedEnds(m_graph, a, b);
    // The step between labels, cut to four decimals, decides the precision: a window of 0 to 10 in
    // 4 divisions steps by 2.5. The division count is raised to at least 1 to avoid dividing by
    // zero.
    const double s = std::trunc((b - a) / std::max(m_graph.m_nXDivisions, 1) * 10000.0) / 10000.0;
    // A fraction below 0.01, as in a step of 2.005, would vanish at two decimals, so a third is
    // allowed.
    const int maxDecimals = s - std::floor(s) < 0.01 ? 3 : 2;
    const int decimals = CGraph::CountDecimals(s, maxDecimals);
    format = decimals == 0 ? "%.f" : "%." + std::to_string(decimals) + "f";
    text = FormatNumber(format, b);
  } else {
    format = CurrentGraphFormat().RealTimeFormat == 1 ? "%b,%d  %I:%M %p" : "%b,%d  %H:%M";
    text = LocalTimeText(m_graph.m_ftEnd, format.c_str());
  }
  size = toSIZE(m_dc.TextExtent(text));
}

// Draws n + 1 labels for n divisions, the loop making all but the last. An empty window returns
// before the device context is touched, so nothing has to be restored there.
void GraphPainter::DrawTimeLabels(const RECT& area, int labelWidth, int labelHeight,
                                  const std::string& format, int offset) {
  const FileTime64 start = m_graph.GetWindowStart(), end = m_graph.GetWindowEnd();
  if (m_graph.m_pReportData == nullptr || start == end) return;
  const bool clock = m_graph.m_bElapsed == 0;
  const int n = std::max(m_graph.m_nXDivisions, 1);
  const std::int64_t dt = (static_cast<std::int64_t>(end) - static_cast<std::int64_t>(start)) / n;
  double a = 0, b = 0;
  elapsedEnds(m_graph, a, b);
  // An upright label takes up its height along x, a flat one its width. Taking that off the area
  // first keeps the last label inside: 640 pixels with labels 40 wide and 6 divisions give steps
  // of 100, the last label running from 600 to 640.
  const int footprint = clock ? labelHeight : labelWidth;
  const double dx = static_cast<double>(area.right - area.left - footprint) / n;
  const std::uint32_t oldAlign = m_dc.SetTextAlign(clock ? TA_RIGHT | TA_TOP : TA_LEFT | TA_TOP);
  const platform::COLORREF oldColor = m_dc.SetTextColor(0x000000);
  const int y = area.top + offset;
  for (int i = 0; i < n; ++i) {
    // Multiplying the unrounded step each time keeps the truncation below one pixel instead of
    // adding it up over the labels.
    const int x = area.left + static_cast<int>(i * dx);
    m_dc.TextOut(x, y,
                 clock ? LocalTimeText(start + static_cast<FileTime64>(i * dt), format.c_str())
                       : FormatNumber(format, a + i * (b - a) / n));
  }
  // The last label uses the end value itself, because dt was cut by integer division and n * dt
  // can fall short of the end.
  const int x = area.left + static_cast<int>(n * dx);
  m_dc.TextOut(x, y, clock ? LocalTimeText(m_graph.m_ftEnd, format.c_str()) : FormatNumber(format, b));
  m_dc.SetTextAlign(oldAlign);
  m_dc.SetTextColor(oldColor);
}

}  // namespace krreport
