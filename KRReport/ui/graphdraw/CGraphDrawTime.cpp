// The time labels under the plot: clock times standing upright, or elapsed
// values in the axis unit lying flat.
#include <cmath>
#include <cstdint>

#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphFormat.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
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

// Sizes every label by the last one alone, in the font the caller has selected. The format handed
// back has to go on to DrawTimeLabels, so that the drawn labels match the measured one.
void CGraph::MeasureTimeLabel(GraphDC& dc, SIZE& size, std::string& format) {
  QString text;
  if (m_bElapsed != 0) {
    double a = 0, b = 0;
    elapsedEnds(*this, a, b);
    // The step between labels, cut to four decimals: 0 to 1 over 3 divisions gives 0.3333. The
    // minimum of 1 keeps a zero division count out of the divisor.
    const double s = std::trunc((b - a) / std::max(m_nXDivisions, 1) * 10000.0) / 10000.0;
    // A step with a fraction below 0.01, such as 0.005, is allowed a third decimal; 0.3333 is held
    // to two.
    const int maxDecimals = s - std::floor(s) < 0.01 ? 3 : 2;
    const int decimals = CountDecimals(s, maxDecimals);
    format = decimals == 0 ? "%.f" : "%." + std::to_string(decimals) + "f";
    text = FormatNumber(format, b);
  } else {
    format = CurrentGraphFormat().RealTimeFormat == 1 ? "%b,%d  %I:%M %p" : "%b,%d  %H:%M";
    text = LocalTimeText(m_ftEnd, format.c_str());
  }
  // cx runs along the text and cy across it, whatever the escapement, so DrawPlot takes cx as the
  // depth of upright clock labels.
  size = toSIZE(dc.TextExtent(text));
}

void CGraph::DrawTimeLabels(GraphDC& dc, const RECT& area, int labelWidth, int labelHeight,
                            const std::string& format, int offset) {
  const FileTime64 start = GetWindowStart(), end = GetWindowEnd();
  if (m_pReportData == nullptr || start == end) return;
  const bool clock = m_bElapsed == 0;
  const int n = std::max(m_nXDivisions, 1);
  // The integer division can lose up to n - 1 ticks over the window, one reason the last label is
  // not computed from dt.
  const std::int64_t dt = (static_cast<std::int64_t>(end) - static_cast<std::int64_t>(start)) / n;
  double a = 0, b = 0;
  elapsedEnds(*this, a, b);
  const int footprint = clock ? labelHeight : labelWidth;
  // Leaves room for the last label: 400 pixels, a footprint of 40 and 4 divisions give steps of
  // 90, so that label spans 360 to 400.
  const double dx = static_cast<double>(area.right - area.left - footprint) / n;
  // With the font turned to read upwards, TA_RIGHT makes a clock label end at y, just below the
  // plot, and hang down from there.
  const std::uint32_t oldAlign = dc.SetTextAlign(clock ? TA_RIGHT | TA_TOP : TA_LEFT | TA_TOP);
  const platform::COLORREF oldColor = dc.SetTextColor(0x000000);
  const int y = area.top + offset;
  for (int i = 0; i < n; ++i) {
    const int x = area.left + static_cast<int>(i * dx);
    dc.TextOut(x, y,
               clock ? LocalTimeText(start + static_cast<FileTime64>(i * dt), format.c_str())
                     : FormatNumber(format, a + i * (b - a) / n));
  }
  // The closing label takes the end value itself, free of the rounding in the steps.
  const int x = area.left + static_cast<int>(n * dx);
  dc.TextOut(x, y, clock ? LocalTimeText(m_ftEnd, format.c_str()) : FormatNumber(format, b));
  dc.SetTextAlign(oldAlign);
  dc.SetTextColor(oldColor);
}

}  // namespace krreport
