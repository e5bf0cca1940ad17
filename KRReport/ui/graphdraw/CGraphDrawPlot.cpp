// The plot layout: scale columns with their legends and tick labels, the time
// axis below, the legend boxes under it, and the grid.
#include <algorithm>
#include <array>

#include "KRReport/graph/CGraph.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
#include "KRReport/ui/graphdraw/GraphTexts.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {

namespace {

constexpr platform::COLORREF kBlack = 0x000000;

// Even slots stand on the left and odd ones on the right, the same split the legend boxes use.
bool isLeft(int slot) { return slot % 2 == 0; }

// The width a slot's vertical caption takes across its column.
int captionDepth(GraphDC& dc, const CGraph& graph, int slot) {
  // The height of the text becomes its width on the page once it is turned upright. The font
  // selected at the time is measured, so callers select the caption's font first.
  return dc.TextExtent(LegendCaption(graph, slot)).height();
}

// The vertical font a slot's caption is drawn in: the chart font, made
// smaller when the caption is longer than `room` (its column's height), so
// that a short plot still shows the whole caption.
QFont captionFont(GraphDC& dc, const CGraph& graph, int slot, const QFont& vertical, int room) {
  dc.SelectFont(vertical, 900);
  const QString caption = LegendCaption(graph, slot);
  const int length = dc.TextExtent(caption).width();
  // Without any room the font stays as it is instead of shrinking to one pixel.
  if (length <= room || room <= 0) return vertical;
  QFont smaller = vertical;
  // pixelSize is -1 for a font set in points; the height of the caption then stands in for it.
  const int base = vertical.pixelSize() > 0 ? vertical.pixelSize() : dc.TextExtent(caption).height();
  // A first guess in proportion: 12 pixels, a caption of 300 and room for 200 give 8. Text width
  // does not follow the pixel size exactly, so the loop goes down from there until the caption
  // fits or the size is 1. The last font tried stays selected in dc.
  int pixels = std::max(1, base * room / length);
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

// Works from the outside inwards: rect arrives as the area below the title and leaves as the plot
// itself. The height is settled first, since the scale columns need plotBottom; the columns then
// fix the left and right edges.
void CGraph::DrawPlot(GraphDC& dc, RECT& rect, int u, const QFont& chartFont) {
  const bool clock = m_bElapsed == 0;
  // Angles are in tenths of a degree: clock times stand upright, elapsed times lie flat.
  const int timeEscapement = clock ? 900 : 0;
  const QFont old = dc.SelectFont(chartFont, 0);
  const int tH = dc.LineHeight();
  dc.SelectFont(chartFont, 900);
  const int capL = captionDepth(dc, *this, kLeftOuter);
  const int capR = captionDepth(dc, *this, kRightOuter);
  dc.SelectFont(chartFont, timeEscapement);
  SIZE timeLabel;
  std::string timeFormat;
  MeasureTimeLabel(dc, timeLabel, timeFormat);
  dc.SelectFont(chartFont, 0);
  const QSize lblL = dc.TextExtent(ScaleLabelFormat(*this, kLeftOuter).measured);
  const QSize lblR = dc.TextExtent(ScaleLabelFormat(*this, kRightOuter).measured);
  const int lblH = lblL.height();
  // The height the time labels need below the plot, which for upright labels is their length.
  const int extent = clock ? timeLabel.cx : timeLabel.cy;
  // Leaves room for the labels, the time caption and the gaps. With a bottom of 600, labels of 50,
  // u = 4 and tH = 16, the plot ends at 518.
  int plotBottom = rect.bottom - (extent + 4 * u + tH);
  int captionY = rect.bottom - 6 * u - tH;

  std::array<bool, 2> twoRows{};
  SIZE leftBox, rightBox;
  if (m_bShowLegend != 0) {
    const int from = rect.left + 4 * u + lblL.width() + capL;
    const int to = rect.right - 4 * u - lblR.width() - capR;
    // A legend row may take a tenth of the plot's estimated width. The estimate allows for the two
    // outer scales, as the columns are not laid out yet.
    MeasureLegendBoxes(dc, static_cast<int>(0.1 * (to - from)), u, twoRows, leftBox, rightBox);
    // Boxes higher than half a text line push the plot and its labels up: with tH = 16 and a box
    // of 40, both move by -32.
    const int shift = tH / 2 - std::max(leftBox.cy, rightBox.cy);
    plotBottom += shift;
    captionY += shift;
  }

  // Both edges move inwards as columns are placed, so lower slots stand further out. A hidden slot
  // takes no width, and the next one on its side moves into its place.
  int xL = rect.left, xR = rect.right;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (m_bScaleHidden[slot] != 0) continue;
    m_nDrawSlot = slot;
    const QFont legendFont = captionFont(dc, *this, slot, chartFont, plotBottom - rect.top - 2 * u);
    dc.SelectFont(legendFont, 900);
    const int caption = captionDepth(dc, *this, slot);
    dc.SelectFont(chartFont, 0);
    const ScaleLabels labels = ScaleLabelFormat(*this, slot);
    const int width = 8 * u + dc.TextExtent(labels.measured).width() + caption;
    RECT column{xL, rect.top, xL + width, plotBottom};
    if (isLeft(slot)) {
      xL += width;
    } else {
      column = {xR - width, rect.top, xR, plotBottom};
      xR -= width;
    }
    m_rcScale[slot] = column;
    if (m_aryAreaRects.size() < 7) m_aryAreaRects.resize(7);
    m_aryAreaRects[slot] = column;
    // The caption font is selected again because measuring the labels switched to the flat chart
    // font; DrawLegend draws with whatever is selected.
    dc.SelectFont(legendFont, 900);
    DrawLegend(dc, slot, column, u);
    dc.SelectFont(chartFont, 0);
    DrawScaleColumn(dc, slot, column, lblH, labels.format, u);
  }

  const int plotLeft = xL + 2 * u, plotRight = xR - 2 * u;
  m_nPlotBottom = plotBottom;
  const int labelsBottom = plotBottom + 3 * u + extent;
  // Repeated here because the loop does not reach its own resize when all scales are hidden. Index
  // 6 is the band of the time labels.
  if (m_aryAreaRects.size() < 7) m_aryAreaRects.resize(7);
  m_aryAreaRects[6] = {plotLeft, plotBottom, plotRight, labelsBottom - u};

  dc.SelectFont(chartFont, 0);
  const std::uint32_t oldAlign = dc.SetTextAlign(TA_CENTER | TA_TOP);
  const platform::COLORREF oldColor = dc.SetTextColor(kBlack);
  // The caption shares its height with the legend boxes, which stand at the left and right ends of
  // the plot.
  dc.TextOut((plotLeft + plotRight) / 2, labelsBottom + u, timeCaption(*this));
  dc.SetTextAlign(oldAlign);
  dc.SetTextColor(oldColor);

  if (m_bShowLegend != 0) {
    const RECT left{plotLeft, labelsBottom, plotLeft + leftBox.cx, labelsBottom + leftBox.cy};
    const RECT right{plotRight - rightBox.cx, labelsBottom, plotRight, labelsBottom + rightBox.cy};
    DrawLegendBoxes(dc, u, twoRows, left, right);
  }

  dc.SelectFont(chartFont, timeEscapement);
  DrawTimeLabels(dc, {plotLeft, plotBottom, plotRight, captionY}, timeLabel.cx, timeLabel.cy, timeFormat, u);
  dc.SelectFont(old);

  const int footprint = clock ? timeLabel.cy : timeLabel.cx;
  // Half a label's width stays free at either end of the time axis. The trim of lblH / 2 at top
  // and bottom makes the plot as high as the axis lines that DrawScaleColumn draws.
  rect = {plotLeft + footprint / 2, rect.top + lblH / 2, plotRight - footprint / 2, plotBottom - lblH / 2};
}

void CGraph::DrawLegend(GraphDC& dc, int slot, const RECT& column, int u) {
  if (m_bScaleHidden[slot] != 0) return;
  const bool left = isLeft(slot);
  const int x = left ? column.left + 5 * u : column.right - 5 * u;
  // With upright text, top alignment makes the caption grow to the right of x and bottom alignment
  // to the left, so on both sides it extends from the outer edge towards the plot.
  const std::uint32_t oldAlign = dc.SetTextAlign(left ? TA_CENTER | TA_TOP : TA_CENTER | TA_BOTTOM);
  const platform::COLORREF oldColor = dc.SetTextColor(m_axis[slot].Color);
  dc.TextOut(x, (column.top + column.bottom) / 2, LegendCaption(*this, slot));
  dc.SetTextColor(oldColor);
  dc.SetTextAlign(oldAlign);
}

void CGraph::DrawScaleColumn(GraphDC& dc, int slot, const RECT& column, int labelHeight,
                             const std::string& format, int u) {
  if (m_bScaleHidden[slot] != 0) return;
  const bool left = isLeft(slot);
  const int x = left ? column.right - u : column.left + u;
  // Mirrors the offsets for the right side. For a left column ending at 100 with u = 4, labels end
  // at 96, the axis line is at 104 and ticks reach 108, in the gap DrawPlot leaves beside the
  // plot.
  const int dir = left ? 1 : -1;
  const GRAPHAXIS_T& axis = m_axis[slot];
  platform::GdiPainter& p = dc.Painter();
  const platform::GdiPen oldPen = p.selectPen({platform::GdiPen::Style::Solid, 1, axis.Color});
  const std::uint32_t oldAlign = dc.SetTextAlign(left ? TA_RIGHT | TA_TOP : TA_LEFT | TA_TOP);
  const platform::COLORREF oldColor = dc.SetTextColor(axis.Color);
  const double step = (axis.UpperLimit - axis.LowerLimit) / m_nYDivisions;
  // One label height is held back so the top label stays inside the column. From 50 to 262 with
  // labels of 12 and 5 divisions the spacing is 40, and the last label starts at 50.
  const double pixels = static_cast<double>(column.bottom - labelHeight - column.top) / m_nYDivisions;
  // Both ends get a label, one more than there are divisions: limits 0 and 100 with 5 divisions
  // give 0, 20 and so on to 100.
  for (int i = 0; i <= m_nYDivisions; ++i) {
    const int yi = static_cast<int>(i * pixels);
    dc.TextOut(x, column.bottom - yi - labelHeight, FormatNumber(format, axis.LowerLimit + i * step));
    const int y = column.bottom - static_cast<int>(0.6 * labelHeight) - yi;
    line(p, x + dir * 2 * u, y, x + dir * 3 * u, y);
  }
  line(p, x + dir * 2 * u, column.top + labelHeight / 2, x + dir * 2 * u, column.bottom - labelHeight / 2);
  dc.SetTextColor(oldColor);
  dc.SetTextAlign(oldAlign);
  p.selectPen(oldPen);
}

void CGraph::DrawGrid(GraphDC& dc, const RECT& plot) {
  platform::GdiPainter& p = dc.Painter();
  // The fill comes first, as it would cover grid lines drawn before it.
  p.fillRect(toGdi(plot), m_crPlotBack);
  dc.FrameRect(toGdi(plot).inflated(1, 1), m_crGrid);
  const platform::GdiPen oldPen = p.selectPen({platform::GdiPen::Style::Solid, 1, m_crGrid});

  const double dy = static_cast<double>(plot.bottom - plot.top) / m_nYDivisions;
  const int tickY = RoundHalfUp(0.05 * dc.LogPixelsX());
  for (int i = 0; i < m_nYDivisions; ++i) {
    if (i > 0) {
      const int y = static_cast<int>(plot.top + i * dy);
      line(p, plot.left, y, plot.right, y);
    }
    // Ticks split a division into fifths. The first division skips j = 0, which would fall on the
    // plot's edge; j = 5 is left to the next division.
    for (int j = (i == 0 ? 1 : 0); j < 5; ++j) {
      const int y = static_cast<int>(plot.top + i * dy + j * dy / 5);
      line(p, plot.left, y, plot.left + tickY, y);
      line(p, plot.right, y, plot.right - tickY, y);
    }
  }

  const double dx = static_cast<double>(plot.right - plot.left) / m_nXDivisions;
  // Tick lengths follow the resolution: at 96 dpi these are 4 pixels and the ones at the sides 5.
  const int tickX = RoundHalfUp(0.04 * dc.LogPixelsY());
  for (int i = 0; i < m_nXDivisions; ++i) {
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
