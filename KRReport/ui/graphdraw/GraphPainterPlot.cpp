// The plot layout: scale columns with their legends and tick labels, the time
// axis below, the legend boxes under it, and the grid.
#include <algorithm>
#include <array>

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"
#include "KRReport/ui/graphdraw/GraphTexts.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {

namespace {

constexpr platform::COLORREF kBlack = 0x000000;

// Even slots stand on the left and odd ones on the right, the outer pair before the inner pair.
bool isLeft(int slot) { return slot % 2 == 0; }

// The width a slot's vertical caption takes across its column.
int captionDepth(GraphDC& dc, const CGraph& graph, int slot) {
  return dc.TextExtent(LegendCaption(graph, slot)).height();
}

// The vertical font a slot's caption is drawn in: the chart font, made
// smaller when the caption is longer than `room` (its column's height), so
// that a short plot still shows the whole caption.
QFont captionFont(GraphDC& dc, const CGraph& graph, int slot, const QFont& vertical, int room) {
  // This selection stays on the device context when the function returns, so the caller must
  // select its own font afterwards.
  dc.SelectFont(vertical, 900);
  const QString caption = LegendCaption(graph, slot);
  const int length = dc.TextExtent(caption).width();
  // With no room at all, shrinking could not help, so the font is kept.
  if (length <= room || room <= 0) return vertical;
  QFont smaller = vertical;
  // Qt reports -1 as the pixel size of a font set in points; the measured height then stands in.
  const int base = vertical.pixelSize() > 0 ? vertical.pixelSize() : dc.TextExtent(caption).height();
  // First guess by proportion: 10 pixels, a room of 60 and a length of 90 give 6.
  int pixels = std::max(1, base * room / length);
  // Glyph widths do not scale exactly with the pixel size, so the guess may still be too long.
  // Stopping at 1 pixel ensures that the loop ends.
  for (;; --pixels) {
    smaller.setPixelSize(pixels);
    dc.SelectFont(smaller, 900);
    if (pixels == 1 || dc.TextExtent(caption).width() <= room) return smaller;
  }
}

QString timeCaption(const CGraph& graph) {
  if (graph.m_bElapsed == 0) return QStringLiteral("Time");
  static const char* const kUnits[] = {"seconds", "minutes", "hours", "days"};
  // A unit outside the table is shown as seconds.
  const int unit = graph.m_nTimeUnit >= 0 && graph.m_nTimeUnit < 4 ? graph.m_nTimeUnit : 0;
  return QStringLiteral("Time (%s)").replace(QStringLiteral("%s"), QLatin1String(kUnits[unit]));
}

void line(platform::GdiPainter& p, int x0, int y0, int x1, int y1) {
  p.moveTo(x0, y0);
  p.lineTo(x1, y1);
}

}  // namespace

// Takes the area below the title and hands back the plot rectangle in the same argument. Heights
// are settled first, then the scale columns eat into the width from both sides, and only then can
// the time axis and legend boxes be placed between them.
void GraphPainter::DrawPlot(RECT& rect, int u, const QFont& chartFont) {
  const bool clock = m_graph.m_bElapsed == 0;
  const int timeEscapement = clock ? 900 : 0;
  const QFont old = m_dc.SelectFont(chartFont, 0);
  const int tH = m_dc.LineHeight();
  m_dc.SelectFont(chartFont, 900);
  const int capL = captionDepth(m_dc, m_graph, CGraph::kLeftOuter);
  const int capR = captionDepth(m_dc, m_graph, CGraph::kRightOuter);
  m_dc.SelectFont(chartFont, timeEscapement);
  SIZE timeLabel;
  std::string timeFormat;
  MeasureTimeLabel(timeLabel, timeFormat);
  m_dc.SelectFont(chartFont, 0);
  const QSize lblL = m_dc.TextExtent(ScaleLabelFormat(m_graph, CGraph::kLeftOuter).measured);
  const QSize lblR = m_dc.TextExtent(ScaleLabelFormat(m_graph, CGraph::kRightOuter).measured);
  const int lblH = lblL.height();
  // Depth of the time labels below the plot: their length when upright, their height when flat.
  const int extent = clock ? timeLabel.cx : timeLabel.cy;
  // Below the plot come the labels with three margins, one more margin and the caption line, which
  // ends exactly at rect.bottom when no legend is shown.
  int plotBottom = rect.bottom - (extent + 4 * u + tH);
  int captionY = rect.bottom - 6 * u - tH;

  std::array<bool, 2> twoRows{};
  SIZE leftBox, rightBox;
  if (m_graph.m_bShowLegend != 0) {
    const int from = rect.left + 4 * u + lblL.width() + capL;
    const int to = rect.right - 4 * u - lblR.width() - capR;
    MeasureLegendBoxes(static_cast<int>(0.1 * (to - from)), u, twoRows, leftBox, rightBox);
    // Usually negative, lifting the plot and time axis to make room for the taller box: a line
    // height of 14 and a box of 23 give -16.
    const int shift = tH / 2 - std::max(leftBox.cy, rightBox.cy);
    plotBottom += shift;
    captionY += shift;
  }

  // The space still free between the columns. Outer slots come first in the loop, so inner columns
  // end up next to the plot.
  int xL = rect.left, xR = rect.right;
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    // A hidden scale takes no width, and its recorded rectangles keep their earlier values.
    if (m_graph.m_bScaleHidden[slot] != 0) continue;
    m_graph.m_nDrawSlot = slot;
    const QFont legendFont = captionFont(m_dc, m_graph, slot, chartFont, plotBottom - rect.top - 2 * u);
    m_dc.SelectFont(legendFont, 900);
    const int caption = captionDepth(m_dc, m_graph, slot);
    m_dc.SelectFont(chartFont, 0);
    const ScaleLabels labels = ScaleLabelFormat(m_graph, slot);
    // With u = 3, a label width of 30 and a caption depth of 13 the column is 67 wide.
    const int width = 8 * u + m_dc.TextExtent(labels.measured).width() + caption;
    RECT column{xL, rect.top, xL + width, plotBottom};
    if (isLeft(slot)) {
      xL += width;
    } else {
      column = {xR - width, rect.top, xR, plotBottom};
      xR -= width;
    }
    m_graph.m_rcScale[slot] = column;
    if (m_graph.m_aryAreaRects.size() < 7) m_graph.m_aryAreaRects.resize(7);
    m_graph.m_aryAreaRects[slot] = column;
    m_dc.SelectFont(legendFont, 900);
    DrawLegend(slot, column, u);
    m_dc.SelectFont(chartFont, 0);
    DrawScaleColumn(slot, column, lblH, labels.format, u);
  }

  const int plotLeft = xL + 2 * u, plotRight = xR - 2 * u;
  m_graph.m_nPlotBottom = plotBottom;
  const int labelsBottom = plotBottom + 3 * u + extent;
  if (m_graph.m_aryAreaRects.size() < 7) m_graph.m_aryAreaRects.resize(7);
  // Entry 6 is the time axis area, after the entries indexed by slot.
  m_graph.m_aryAreaRects[6] = {plotLeft, plotBottom, plotRight, labelsBottom - u};

  m_dc.SelectFont(chartFont, 0);
  const std::uint32_t oldAlign = m_dc.SetTextAlign(TA_CENTER | TA_TOP);
  const platform::COLORREF oldColor = m_dc.SetTextColor(kBlack);
  m_dc.TextOut((plotLeft + plotRight) / 2, labelsBottom + u, timeCaption(m_graph));
  m_dc.SetTextAlign(oldAlign);
  m_dc.SetTextColor(oldColor);

  if (m_graph.m_bShowLegend != 0) {
    const RECT left{plotLeft, labelsBottom, plotLeft + leftBox.cx, labelsBottom + leftBox.cy};
    const RECT right{plotRight - rightBox.cx, labelsBottom, plotRight, labelsBottom + rightBox.cy};
    DrawLegendBoxes(u, twoRows, left, right);
  }

  // The same font and escapement as in the measurement above, otherwise the reserved space would
  // not fit the labels.
  m_dc.SelectFont(chartFont, timeEscapement);
  DrawTimeLabels({plotLeft, plotBottom, plotRight, captionY}, timeLabel.cx, timeLabel.cy, timeFormat, u);
  m_dc.SelectFont(old);

  const int footprint = clock ? timeLabel.cy : timeLabel.cx;
  // Pulls the edges in by half a label so that they meet the centres of the first and last labels
  // on both axes. A footprint of 40 moves the left and right edges in by 20.
  rect = {plotLeft + footprint / 2, rect.top + lblH / 2, plotRight - footprint / 2, plotBottom - lblH / 2};
}

void GraphPainter::DrawLegend(int slot, const RECT& column, int u) {
  if (m_graph.m_bScaleHidden[slot] != 0) return;
  const bool left = isLeft(slot);
  const int x = left ? column.left + 5 * u : column.right - 5 * u;
  // The caller has selected an upright font, so centring works along the column height, while top
  // and bottom make the caption extend right or left of x. This mirrors the two sides.
  const std::uint32_t oldAlign = m_dc.SetTextAlign(left ? TA_CENTER | TA_TOP : TA_CENTER | TA_BOTTOM);
  const platform::COLORREF oldColor = m_dc.SetTextColor(m_graph.m_axis[slot].Color);
  m_dc.TextOut(x, (column.top + column.bottom) / 2, LegendCaption(m_graph, slot));
  m_dc.SetTextColor(oldColor);
  m_dc.SetTextAlign(oldAlign);
}

void GraphPainter::DrawScaleColumn(int slot, const RECT& column, int labelHeight, const std::string& format,
                                   int u) {
  if (m_graph.m_bScaleHidden[slot] != 0) return;
  const bool left = isLeft(slot);
  // Labels end at x and dir points toward the plot. For the innermost column x + 3u on the left is
  // plotLeft, where the ticks finish.
  const int x = left ? column.right - u : column.left + u;
  const int dir = left ? 1 : -1;
  const GRAPHAXIS_T& axis = m_graph.m_axis[slot];
  platform::GdiPainter& p = m_dc.Painter();
  const platform::GdiPen oldPen = p.selectPen({platform::GdiPen::Style::Solid, 1, axis.Color});
  const std::uint32_t oldAlign = m_dc.SetTextAlign(left ? TA_RIGHT | TA_TOP : TA_LEFT | TA_TOP);
  const platform::COLORREF oldColor = m_dc.SetTextColor(axis.Color);
  const double step = (axis.UpperLimit - axis.LowerLimit) / m_graph.m_nYDivisions;
  // One label height is held back so that the top label stays inside: 300 pixels, labels of 15 and
  // 5 divisions give steps of 57, and the last label starts at 0.
  const double pixels = static_cast<double>(column.bottom - labelHeight - column.top) / m_graph.m_nYDivisions;
  for (int i = 0; i <= m_graph.m_nYDivisions; ++i) {
    const int yi = static_cast<int>(i * pixels);
    m_dc.TextOut(x, column.bottom - yi - labelHeight, FormatNumber(format, axis.LowerLimit + i * step));
    const int y = column.bottom - static_cast<int>(0.6 * labelHeight) - yi;
    line(p, x + dir * 2 * u, y, x + dir * 3 * u, y);
  }
  line(p, x + dir * 2 * u, column.top + labelHeight / 2, x + dir * 2 * u, column.bottom - labelHeight / 2);
  m_dc.SetTextColor(oldColor);
  m_dc.SetTextAlign(oldAlign);
  p.selectPen(oldPen);
}

void GraphPainter::DrawGrid(const RECT& plot) {
  platform::GdiPainter& p = m_dc.Painter();
  p.fillRect(toGdi(plot), m_graph.m_crPlotBack);
  // The frame lies one pixel outside the plot and also serves as its edge lines, so the loops
  // below draw inner lines only.
  m_dc.FrameRect(toGdi(plot).inflated(1, 1), m_graph.m_crGrid);
  const platform::GdiPen oldPen = p.selectPen({platform::GdiPen::Style::Solid, 1, m_graph.m_crGrid});

  const double dy = static_cast<double>(plot.bottom - plot.top) / m_graph.m_nYDivisions;
  const int tickY = RoundHalfUp(0.05 * m_dc.LogPixelsX());
  for (int i = 0; i < m_graph.m_nYDivisions; ++i) {
    if (i > 0) {
      const int y = static_cast<int>(plot.top + i * dy);
      line(p, plot.left, y, plot.right, y);
    }
    // Four short ticks split each division into five parts, 10 pixels apart for a division of 50.
    // For j = 0 the tick falls on a grid line, or on the frame in the first division, where it is
    // skipped.
    for (int j = (i == 0 ? 1 : 0); j < 5; ++j) {
      const int y = static_cast<int>(plot.top + i * dy + j * dy / 5);
      line(p, plot.left, y, plot.left + tickY, y);
      line(p, plot.right, y, plot.right - tickY, y);
    }
  }

  const double dx = static_cast<double>(plot.right - plot.left) / m_graph.m_nXDivisions;
  const int tickX = RoundHalfUp(0.04 * m_dc.LogPixelsY());
  for (int i = 0; i < m_graph.m_nXDivisions; ++i) {
    if (i > 0) {
      const int x = static_cast<int>(plot.left + i * dx);
      line(p, x, plot.top, x, plot.bottom);
    }
    for (int j = (i == 0 ? 1 : 0); j < 5; ++j) {
      const int x = static_cast<int>(plot.left + i * dx + j * dx / 5);
      line(p, x, plot.top, x, plot.top + tickX);
      line(p, x, plot.bottom, x, plot.bottom - tickX);
    }
  }
  p.selectPen(oldPen);
}

}  // namespace krreport
