// The graph page drawn on images: layout by resolution, scale and time
// labels, traces with their pens and clipping, the job, read-out and legend boxes.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/TraceColumns.h"
#include "KRReport/tests/graphdraw/GraphFixture.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"
#include "KRReport/ui/graphdraw/GraphTexts.h"
#include "KRReport/ui/graphdraw/TracePolyline.h"

namespace krreport::test {
namespace {

// Ticks in one second; sample spacing and window ends in these tests are multiples of it.
constexpr FileTime64 kSecond = 10'000'000;

// Qt keeps red in the high byte of a pixel and COLORREF keeps it in the low byte, so pixels are
// converted before they are compared with the colour constants.
platform::COLORREF pixelAt(const QImage& image, int x, int y) {
  return platform::colorRefFromRgb(image.pixel(x, y));
}

// Pixels of one colour in column x.
int countInColumn(const QImage& image, int x, int top, int bottom, platform::COLORREF colour) {
  // The bottom row is excluded, as in a RECT, so plot.top and plot.bottom can be passed directly.
  int n = 0;
  for (int y = top; y < bottom; ++y) n += pixelAt(image, x, y) == colour ? 1 : 0;
  return n;
}

// The same count along row y, with right excluded; a row filled with the colour gives right -
// left.
int countInRow(const QImage& image, int y, int left, int right, platform::COLORREF colour) {
  int n = 0;
  for (int x = left; x < right; ++x) n += pixelAt(image, x, y) == colour ? 1 : 0;
  return n;
}

// Flat traces: tension 1000 on 0..2500 (solid red), pressure 2500 on 0..5000 (dashed blue).
std::unique_ptr<CReportData> FlatRecording() {
  // The lambda ignores its argument, so all 600 samples are equal and the traces are level lines.
  // Counting pixels down a column then gives the pen width.
  return SyntheticRecording(600, kSecond, [](double) { return CurveValues{0, 1000, 2500, 0}; });
}

TEST(GraphLayout, FollowsTheDeviceResolution) {
  struct Case {
    int dpi, width, height, unit, penWidth;
    bool dashGaps;
  };
  // Spacing and pen width grow with the resolution: 96 dpi gives a unit of 3 and a pen of 1, 600
  // dpi gives 18 and 6.
  const Case cases[] = {{96, 1200, 800, 3, 1, true}, {600, 4000, 3000, 18, 6, false}};
  auto data = FlatRecording();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    auto graph = FourTraceGraph(*data);
    // Type 0 means that no trace is chosen, which leaves only the two outer traces to be counted.
    graph->m_axis[2].AxisType = graph->m_axis[3].AxisType = 0;
    const QImage page = DrawnPage(*graph, c.width, c.height, c.dpi);
    const RECT frame = graph->m_rcFrame;
    // The margin is an eighth of an inch in whole pixels: 12 at 96 dpi and 75 at 600 dpi.
    EXPECT_EQ(frame.left, c.dpi / 8);
    EXPECT_EQ(frame.right, c.width - c.dpi / 8);
    EXPECT_EQ(pixelAt(page, frame.left, frame.top + 5), 0x000000u);
    EXPECT_EQ(graph->m_rcScale[0].left, frame.left + 2 * c.unit);  // the outer scale is outermost
    EXPECT_EQ(graph->m_rcScale[1].right, frame.right - 2 * c.unit);
    EXPECT_EQ(graph->m_rcScale[2].left, graph->m_rcScale[0].right);
    const RECT plot = graph->m_rcPlot;
    const int x = (plot.left + plot.right) / 2 + 3;
    // The level red trace crosses this column once, so the number of red pixels is the thickness
    // of its pen.
    EXPECT_EQ(countInColumn(page, x, plot.top, plot.bottom, kRed), c.penWidth);
    int gaps = 0, dashes = 0;
    for (int y = plot.top; y < plot.bottom; ++y) {
      // This grey appears between the blue dashes of the thin pen. It is summed over the whole
      // plot, so the test needs no knowledge of the trace's row.
      gaps += countInRow(page, y, plot.left, plot.right, 0xE8E8E8);
      dashes += countInRow(page, y, plot.left, plot.right, kBlue);
    }
    EXPECT_EQ(gaps > 0, c.dashGaps);  // wide dashed pens draw solid
    // Blue must cover more than half of the line's area, which holds for dashes with gaps as well
    // as for a solid line.
    EXPECT_GT(dashes, (plot.right - plot.left) / 2 * c.penWidth);
  }
}

TEST(GraphLayout, HiddenScalesLeaveThePlotCentred) {
  auto data = FlatRecording();
  auto graph = FourTraceGraph(*data);
  graph->m_bScaleHidden = {1, 1, 1, 1};
  graph->m_nYDivisions = 0;
  DrawnPage(*graph, 1000, 700, 96);
  // The layout unit at 96 dpi, the resolution of this page.
  const int u = 3;
  const RECT plot = graph->m_rcPlot;
  // What is left beyond the fixed inset of 4u, 12 pixels, on the left. The same amount has to
  // remain on the right, and it must be small but not zero.
  const int leftGap = plot.left - (graph->m_rcFrame.left + 4 * u);
  EXPECT_EQ(leftGap, graph->m_rcFrame.right - 4 * u - plot.right);
  EXPECT_GT(leftGap, 0);
  EXPECT_LT(leftGap, 20);
  EXPECT_EQ(graph->m_nYDivisions, 1);  // a count of 0 draws and stays as 1
}

TEST(GraphTexts, CaptionsAndLabelFormats) {
  auto data = FlatRecording();
  auto graph = FourTraceGraph(*data);
  graph->m_axis[1].AxisType = 0;
  EXPECT_EQ(LegendCaption(*graph, 1), QStringLiteral("Choose data for Right Side (outer scale)"));
  struct Case {
    double low, high;
    int divisions;
    const char* format;
  };
  // The decimals follow the step between labels: 500 / 10 = 50 needs none, 1 / 4 = 0.25 and 5 / 4
  // = 1.25 need two, and 0.05 / 10 = 0.005 needs three.
  const Case cases[] = {{0, 500, 10, "%.f"}, {0, 1, 4, "%.2f"}, {0, 5, 4, "%.2f"}, {0, 0.05, 10, "%.3f"}};
  for (const Case& c : cases) {
    graph->m_axis[0].LowerLimit = c.low;
    graph->m_axis[0].UpperLimit = c.high;
    graph->m_nYDivisions = c.divisions;
    EXPECT_EQ(ScaleLabelFormat(*graph, 0).format, c.format) << c.high << "/" << c.divisions;
  }
  EXPECT_EQ(FormatNumber("%.2f", 0.25), QStringLiteral("0.25"));
  graph->m_strTitle.clear();
  DrawnPage(*graph, 800, 600, 96);
  // Drawing writes back into the graph: an empty title is a single blank afterwards.
  EXPECT_EQ(graph->m_strTitle, u" ");
}

// The first and last rows of the band [left, right) holding anything but white.
std::pair<int, int> rowsOfInk(const QImage& image, int left, int right, int top, int bottom) {
  // A band without ink keeps these start values, so first ends up greater than last. The caller's
  // check that bottom is not less than top depends on that.
  int first = bottom, last = -1;
  for (int y = top; y < bottom; ++y)
    if (countInRow(image, y, left, right, 0xFFFFFF) < right - left) {
      first = std::min(first, y);
      last = y;
    }
  return {first, last};
}

TEST(GraphLayout, AVerticalCaptionLongerThanItsColumnIsDrawnWholeInside) {
  auto data = FlatRecording();
  struct Case {
    int height;
    bool shrunk;  // the chart font's caption is longer than the column
  };
  // The same caption on two page heights: at 700 it fits its column in the chart font, at 420 it
  // does not and has to be drawn smaller.
  for (const Case c : {Case{700, false}, Case{420, true}}) {
    SCOPED_TRACE(c.height);
    auto graph = FourTraceGraph(*data);
    graph->m_axis[2].AxisType = 0;  // "Choose data for Left Side (inner scale)"
    const QImage page = DrawnPage(*graph, 900, c.height, 96);
    const RECT column = graph->m_rcScale[2];
    const int u = 3;
    // The caption's band across the column, clear of the tick labels.
    const RECT frame = graph->m_rcFrame;
    // Looks at a strip six pixels wide, starting 15 pixels into the column. The rows of the frame
    // lines are left out, as they would count as ink.
    const auto [top, bottom] =
        rowsOfInk(page, column.left + 5 * u, column.left + 5 * u + 6, frame.top + 1, frame.bottom - 1);
    ASSERT_GE(bottom, top);
    EXPECT_GE(top, column.top);
    EXPECT_LE(bottom, column.bottom);

    QImage probe(10, 10, QImage::Format_RGB32);
    // The probe takes over the page's resolution, so its fonts come out at the size used on the
    // page and the measured length can be compared with the column.
    probe.setDotsPerMeterX(page.dotsPerMeterX());
    probe.setDotsPerMeterY(page.dotsPerMeterY());
    platform::GdiPainter painter(probe);
    GraphDC dc(painter);
    dc.SelectFont(MakeGraphFonts(*graph, dc).chart, 900);
    const int length = dc.TextExtent(LegendCaption(*graph, 2)).width();
    // Confirms that each case really is the one it stands for, whatever font the machine supplies.
    EXPECT_EQ(length > column.bottom - column.top, c.shrunk);
    // A shrunk caption must still fill over half of the column; one at full size must span its
    // measured length to within four pixels. A caption that was cut off would fall short.
    EXPECT_GT(bottom - top, c.shrunk ? (column.bottom - column.top) / 2 : length - 4);
  }
}

TEST(GraphTimeAxis, FitsTheWindowToTheData) {
  // Eleven samples one second apart span ten seconds, as the first sample stands at zero.
  auto data = SyntheticRecording(11, kSecond);  // ten seconds
  CGraph graph;
  graph.m_pReportData = data.get();
  graph.FitTimeAxis(data->m_ftFirst, data->m_ftLast);
  EXPECT_EQ(graph.m_nStopSec, 60);  // widened to sixty units before the divisions
  EXPECT_EQ(graph.m_nXDivisions, 6);

  auto long_ = SyntheticRecording(96, 60 * kSecond);  // 95 minutes
  graph.m_pReportData = long_.get();
  graph.m_bElapsed = 1;
  // The axis now counts in minutes. The 95 minutes are rounded up to ten divisions of ten minutes
  // each, which is 100 minutes or 6000 seconds.
  graph.m_nTimeUnit = 1;
  graph.FitTimeAxis(long_->m_ftFirst, long_->m_ftLast);
  EXPECT_EQ(graph.m_nXDivisions, 10);
  EXPECT_EQ(graph.m_nStopSec, 6000);
  EXPECT_EQ(graph.GetWindowStart(), long_->m_ftFirst);

  graph.m_bElapsed = 0;
  graph.m_ftOrigin = 0;
  // The window ends one second after the first sample, so nearly all of the data lies beyond it.
  // The first call moves the window and returns true; the second finds the data already covered
  // and returns false.
  graph.m_ftEnd = long_->m_ftFirst + kSecond;
  EXPECT_TRUE(graph.FollowLiveData());
  EXPECT_GE(graph.m_ftEnd, long_->m_ftLast);
  EXPECT_FALSE(graph.FollowLiveData());
}

TEST(GraphTimeAxis, LabelFormats) {
  auto data = SyntheticRecording(2, kSecond);
  CGraph graph;
  graph.m_pReportData = data.get();
  QImage image(10, 10, QImage::Format_RGB32);
  platform::GdiPainter painter(image);
  GraphDC dc(painter, 96, 96);
  struct Case {
    std::int64_t stopSeconds;
    int divisions, timeUnit;
    const char* format;
  };
  graph.m_bElapsed = 1;
  // Decimals follow one division in the chosen unit: 25 s / 10 = 2.5 needs one, 30 s is half a
  // minute and 0.5 / 100 = 0.005 needs three, and 100 s / 10 = 10 needs none.
  const Case cases[] = {{25, 10, 0, "%.1f"}, {30, 100, 1, "%.3f"}, {100, 10, 0, "%.f"}};
  for (const Case& c : cases) {
    graph.m_nTimeUnit = c.timeUnit;
    graph.m_nStopTicks = c.stopSeconds * static_cast<std::int64_t>(kSecond);
    graph.m_nXDivisions = c.divisions;
    SIZE size;
    std::string format;
    GraphPainter(graph, dc).MeasureTimeLabel(size, format);
    EXPECT_EQ(format, c.format) << c.stopSeconds;
    EXPECT_GT(size.cx, 0);
  }
  EXPECT_EQ(CGraph::CountDecimals(0.005, 3), 3);
  // One decimal is enough for 2.5, so the second argument is not simply handed back as the result.
  EXPECT_EQ(CGraph::CountDecimals(2.5, 2), 1);
  EXPECT_EQ(CGraph::CountDecimals(50, 0), 0);
}

// Lines through every point and through the thinned points cover the same
// pixels, but for where the rasteriser puts a join pixel.
TEST(GraphTraces, ThinnedColumnsDrawTheSamePicture) {
  // The fixed seed repeats the same walk on every run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> step(-9, 9);
  std::vector<TracePoint> points;
  int y = 150;
  for (int i = 0; i < 40000; ++i) {
    y = std::clamp(y + step(random), 0, 299);
    // A hundred points in turn share a pixel column, which makes 400 columns. Clamping to 0..299
    // keeps every point on the image.
    points.push_back({i / 100, y});
  }
  auto draw = [](const std::vector<TracePoint>& line) {
    QImage image(420, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::GdiPainter painter(image);
    std::vector<platform::GdiPoint> gdi;
    for (TracePoint p : line) gdi.push_back({p.x, p.y});
    painter.polyline(gdi);
    return image;
  };
  std::vector<TracePoint> thinned;
  TraceColumns columns([&](TracePoint p) { thinned.push_back(p); });
  for (TracePoint p : points) columns.Add(p);
  // Has to follow the last Add: the checks below expect the final point to have come through.
  columns.Finish();
  // At most four points may remain per column, so 1600 of the 40000.
  EXPECT_LE(thinned.size(), 400u * 4u);
  EXPECT_EQ(thinned.front(), points.front());
  EXPECT_EQ(thinned.back(), points.back());
  // The rasteriser may place a join pixel of a one-pixel step differently;
  // anything more would show.
  const QImage all = draw(points), few = draw(thinned);
  int differing = 0, drawn = 0;
  for (int y0 = 0; y0 < 300; ++y0) {
    drawn += countInRow(all, y0, 0, 420, 0);
    for (int x0 = 0; x0 < 420; ++x0) differing += all.pixel(x0, y0) != few.pixel(x0, y0) ? 1 : 0;
  }
  // One pixel in a thousand drawn may differ, which leaves room for the join pixels and for
  // nothing larger.
  EXPECT_LE(differing, drawn / 1000);
}

TEST(GraphTraces, ClippedAtTheTopAndBottomAndCarriedAcrossFlushes) {
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter lives only inside this block, so it is done with the image before pixels are
    // counted.
    platform::GdiPainter painter(image);
    // Only rows from 50 to 150 may be drawn on; the points below leave this band on both sides.
    TracePolyline line(painter, 50, 150);
    // Up through the top edge at x = 20 and back at x = 60.
    const std::vector<TracePoint> up = {{0, 100}, {20, 40}, {40, 20}, {60, 100}};
    line.Start(up[0]);
    // Each call takes the new point and the one before it. The first segment climbs three rows per
    // pixel and meets row 50 near x = 17, the second lies wholly above the band, and the third
    // comes back in at x = 47.5.
    for (std::size_t i = 1; i < up.size(); ++i) line.AddTracePoint(up[i], up[i - 1]);
    line.AddTracePoint({100, 190}, up.back());  // leaves at the bottom
    // Both ends lie outside on opposite sides. The straight line would pass column 110 at row 100,
    // and that column is checked to be white.
    line.AddTracePoint({120, 10}, {100, 190});  // below to above: not drawn
    line.Flush();
    // More points than one buffer holds, all on row 120.
    TracePoint previous{200, 120};
    line.Start(previous);
    // Two hundred points fall on each x, from 200 to 399. If the line were not continued from the
    // last point of a full buffer, a gap would appear in the row.
    for (int i = 0; i < 40000; ++i) {
      const TracePoint p{200 + i / 200, 120};
      line.AddTracePoint(p, previous);
      previous = p;
    }
    line.Flush();
  }
  EXPECT_EQ(countInRow(image, 49, 0, 100, 0), 0);
  EXPECT_GT(countInRow(image, 51, 0, 100, 0), 0);  // one pixel inside the top edge
  EXPECT_EQ(countInColumn(image, 110, 0, 200, 0), 0);
  // Columns 200 to 398 make 199 pixels. Column 399, where the line ends, is left out of the count.
  EXPECT_EQ(countInRow(image, 120, 200, 399, 0), 199);  // no segment missing at a flush
}

TEST(GraphBoxes, JobBoxLinesFollowTheEntries) {
  auto data = FlatRecording();
  auto graph = FourTraceGraph(*data);
  QImage image(800, 600, QImage::Format_RGB32);
  platform::GdiPainter painter(image);
  GraphDC dc(painter, 96, 96);
  const QFont box = MakeGraphFonts(*graph, dc).box;
  dc.SelectFont(box);
  const int line = dc.LineHeight();
  const int u = 3;
  // Sets the number of entries and the remark, measures the box and returns its height. Each call
  // also replaces the text rectangles kept in the graph.
  auto heightFor = [&](int entries, const std::u16string& remark) {
    graph->m_aryDetails.assign(static_cast<std::size_t>(entries), u"x");
    graph->m_strRemark = remark;
    SIZE size;
    GraphPainter(*graph, dc).MeasureJobBox(size, u, box);
    return size.cy;
  };
  EXPECT_EQ(heightFor(0, u""), 5 * u + 2 * line);
  // A single entry needs no more room than none at all.
  EXPECT_EQ(heightFor(1, u""), heightFor(0, u""));
  EXPECT_EQ(heightFor(6, u""), 5 * u + 7 * line);
  // From seven entries on the box stops growing.
  EXPECT_EQ(heightFor(10, u""), heightFor(7, u""));
  // The remark breaks into three rows at its two line ends, so it is two lines taller than a
  // remark of one row.
  EXPECT_EQ(heightFor(1, u"a\n\rb\n\rc"), heightFor(1, u"a") + 2 * line);
  EXPECT_EQ(graph->m_aryTextRects.size(), 15u);
  // Measured again because the calls above left the rectangles of other contents behind.
  heightFor(6, u"");
  EXPECT_EQ(graph->m_aryTextRects[7].bottom, 5 * u + 5 * line);  // job line 5
  EXPECT_EQ(graph->m_aryTextRects[8], RECT{});
  // The values start 2u right of the widest label, "Calibrated On:" measured with three blanks.
  GraphPainter(*graph, dc).DrawJobBox({10, 400, 790, 600}, u, box);
  const int widest = dc.TextExtent(QStringLiteral("Calibrated On:   ")).width();
  EXPECT_EQ(graph->m_aryTextRects[1].left, 10 + widest + 2 * u);
  // Measuring gave positions relative to the box; drawing puts them on the page, so the box's left
  // edge 10 and top 400 enter here. The first row starts 5u below the top, and its text area ends
  // u before the right edge.
  EXPECT_EQ(graph->m_aryTextRects[3], (RECT{10 + widest + u, 400 + 5 * u, 790 - u, 400 + 5 * u + line}));
}

TEST(GraphBoxes, LegendBoxesNameEachSidesTraces) {
  auto data = FlatRecording();
  auto graph = FourTraceGraph(*data);
  graph->m_axis[3].AxisType = 0;
  // Together with the line above, this leaves only axis 1, on the right, with a trace.
  graph->m_axis[0].AxisType = graph->m_axis[2].AxisType = 0;
  QImage image(800, 600, QImage::Format_RGB32);
  platform::GdiPainter painter(image);
  GraphDC dc(painter, 96, 96);
  const int u = 3, L = 28;
  std::array<bool, 2> twoRows{};
  SIZE left, right;
  GraphPainter(*graph, dc).MeasureLegendBoxes(1000, u, twoRows, left, right);
  // A side without traces takes no room at all.
  EXPECT_EQ(left, SIZE{});
  const QSize caption = dc.TextExtent(UnitCaption(*graph, 1));
  EXPECT_EQ(right, (SIZE{caption.width() + L + 5 * u, caption.height() + 3 * u}));
}

TEST(GraphBoxes, ReadoutDrawsOnlyWithTheCursorInTheData) {
  auto data = FlatRecording();
  auto graph = FourTraceGraph(*data);
  graph->m_bShowReadout = 1;
  // The recording has samples 0 to 599, so 10 lies in the data, while 600, used further down, is
  // the first index beyond it.
  graph->m_nCursorSample = 10;
  DrawnPage(*graph, 900, 700, 96);
  EXPECT_EQ(graph->m_rcReadout.left, graph->m_rcFrame.left);
  EXPECT_EQ(graph->m_rcReadout.bottom, 700);
  // Cleared first, so that the rectangle of the earlier drawing cannot be taken for a new one.
  graph->m_rcReadout = {};
  graph->m_nCursorSample = 600;
  const QImage page = DrawnPage(*graph, 900, 700, 96);
  EXPECT_EQ(graph->m_rcReadout, RECT{});
  EXPECT_EQ(graph->m_rcFrame.bottom, 700);  // no room kept for it
}

// KORVANE_GRAPH_PNG=file.png saves a graph of an eight-hour recording to look at.
TEST(GraphPage, OfAnEightHourRecording) {
  auto data = SyntheticRecording(8 * 3600, kSecond);
  auto graph = FourTraceGraph(*data);
  const QImage page = DrawnPage(*graph, 1600, 1100, 96);
  // Without the variable nothing is written, and the test goes straight on to its check.
  if (const char* file = std::getenv("KORVANE_GRAPH_PNG")) page.save(QString::fromLocal8Bit(file));
  // Searches the middle row for green and the middle column for red. The two counts are added, so
  // either colour is enough to show that traces were drawn from the 28800 samples.
  EXPECT_GT(countInRow(page, (graph->m_rcPlot.top + graph->m_rcPlot.bottom) / 2, 0, 1600, kGreen) +
                countInColumn(page, (graph->m_rcPlot.left + graph->m_rcPlot.right) / 2, 0, 1100, kRed),
            0);
}

}  // namespace
}  // namespace krreport::test
