// The traces: each visible slot's channel as a polyline, time along x through
// the window, the value along y through the slot's scale. Only the samples of
// the window are walked (its ends found by binary search on time), and each
// pixel column keeps its first, lowest, highest and last point.
#include <functional>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/data/CReportData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/SampleSearch.h"
#include "KRReport/ui/graphdraw/GraphDC.h"
#include "KRReport/ui/graphdraw/GraphFonts.h"
#include "KRReport/ui/graphdraw/GraphPainter.h"
#include "KRReport/ui/graphdraw/GraphTexts.h"
#include "KRReport/ui/graphdraw/TracePolyline.h"
#include "KRReport/units/CGraphData.h"

namespace krreport {

namespace {

// Background colour while a trace is drawn, which shows in the gaps of dotted and dashed pens;
// kPageColour is set again afterwards.
constexpr platform::COLORREF kGapColour = 0xE8E8E8;
constexpr platform::COLORREF kPageColour = 0xFFFFFF;
constexpr double kHeadFactor = 1.422334;

using ValueOf = std::function<double(int sample)>;

// One series of a slot between two sample indices, in the slot's pen.
void drawSeries(GraphDC& dc, const CGraph& graph, int slot, const CKorvaneData& set, const RECT& plot,
                int first, int last, const ValueOf& valueOf) {
  const int count = set.GetSampleCount();
  if (count <= 0) return;
  // Indices out of range fall back to the ends of the series: with 100 samples, a last of -1 or
  // 250 becomes 99. Callers may therefore pass a count taken from another data set.
  if (first < 0 || first > count - 1) first = 0;
  if (last < 0 || last > count - 1) last = count - 1;
  const GRAPHAXIS_T& axis = graph.m_axis[slot];
  double bottom = axis.LowerLimit, top = axis.UpperLimit;
  // Samples are in the base unit but the limits in the slot's unit. Converting the two limits once
  // spares converting every sample; without a unit object the limits are used as they are.
  if (const auto unit = graph.CreateUnitsForDataType(axis.AxisType)) {
    bottom = unit->ToBase(bottom, static_cast<int>(axis.Units));
    top = unit->ToBase(top, static_cast<int>(axis.Units));
  }
  const FileTime64 start = graph.GetWindowStart(), end = graph.GetWindowEnd();
  if (start == end) return;
  const double xScale = static_cast<double>(plot.right - plot.left) / static_cast<double>(end - start);
  // Pixels per base unit. A plot from y 100 to 500 with limits 0 to 200 gives 2, so a value of 50
  // lies 100 pixels above the bottom, at y 400.
  const double yScale = (plot.bottom - plot.top) / (top - bottom);
  const int i0 = FirstSampleFrom(set, start, first, last);
  if (i0 > last) return;
  // One past the last sample to draw; the loop below stops before it.
  const int stop = FirstSampleAfter(set, end, i0, last);

  platform::GdiPainter& p = dc.Painter();
  // A hundredth of an inch, so lines keep their thickness across devices: 1 pixel at 96 dpi, 6 at
  // 600 dpi.
  const int width = RoundHalfUp(0.01 * dc.LogPixelsY());
  const platform::GdiPen oldPen = p.selectPen({LinePenStyle(axis.LineType), width, axis.Color});
  p.setBkColor(kGapColour);
  auto pointOf = [&](int i) {
    // The start is subtracted before the conversion to double, because a full FILETIME count is
    // too large for a double to hold exactly.
    const auto dt = static_cast<double>(set.GetSampleTime(i) - start);
    return TracePoint{plot.left + static_cast<int>(dt * xScale),
                      plot.bottom - static_cast<int>((valueOf(i) - bottom) * yScale)};
  };
  TracePolyline line(p, plot.top, plot.bottom);
  // The first point starts the line and also serves as the predecessor of the first point the
  // column filter hands on.
  TracePoint previous = pointOf(i0);
  line.Start(previous);
  // The filter passes on only the points it keeps, so previous must follow those and not the raw
  // samples. It is updated after the call, which still needs the old one.
  TraceColumns columns([&](TracePoint q) {
    line.AddTracePoint(q, previous);
    previous = q;
  });
  for (int i = i0; i < stop; ++i) columns.Add(pointOf(i));
  // Finish can still hand points to the line, so Flush has to come after it, and both before the
  // old pen returns.
  columns.Finish();
  line.Flush();
  p.setBkColor(kPageColour);
  p.selectPen(oldPen);
}

}  // namespace

// Walks the slots and sends each to the plain or the computed drawing. m_nFirstSample is the first
// index for both, which lets LiveRedraw draw only the new stretch by raising it for a moment.
void GraphPainter::DrawTraces(const RECT& plot) {
  if (m_graph.m_pReportData == nullptr) return;
  for (int slot = 0; slot < CGraph::kSlotCount; ++slot) {
    // Slots 0 and 2 share the left side, 1 and 3 the right. An outer scale with equal limits
    // therefore also drops the inner trace on its side.
    const GRAPHAXIS_T& outer = m_graph.m_axis[slot % 2];
    if (outer.UpperLimit == outer.LowerLimit) continue;
    // The low byte of AxisType holds the trace id. The range test relies on the ids of the
    // computed traces lying next to each other.
    const std::uint32_t id = m_graph.m_axis[slot].AxisType & 0xFFu;
    if (id >= kTraceSummedFlowRate && id <= kTraceBottomHolePressure) {
      DrawSpecialTrace(slot, plot, m_graph.m_nFirstSample, m_graph.m_pReportData->GetSampleCount() - 1);
      continue;
    }
    if (m_graph.m_bTraceHidden[slot] != 0) continue;
    CKorvaneData* set = nullptr;
    int kind = 0, channel = 0;
    if (m_graph.SelectTraceChannel(m_graph.m_axis[slot].AxisType, set, kind, channel))
      DrawTrace(slot, set, kind, channel, plot, m_graph.m_nFirstSample, set->GetSampleCount() - 1);
  }
}

void GraphPainter::DrawTrace(int slot, CKorvaneData* set, int kind, int channel, const RECT& plot, int first,
                             int last) {
  if (m_graph.m_pReportData == nullptr || set == nullptr) return;
  // The lambda holds the bare set pointer, which is enough because drawSeries uses it only during
  // this call.
  drawSeries(m_dc, m_graph, slot, *set, plot, first, last,
             [set, kind, channel](int i) { return set->GetValue(i, kind, channel); });
}

// Draws traces that no single channel holds, by giving drawSeries a function that computes each
// value from stored ones. An id outside the three computed kinds leaves kind at 0 and draws
// nothing.
void GraphPainter::DrawSpecialTrace(int slot, const RECT& plot, int first, int last) {
  if (m_graph.m_pReportData == nullptr) return;
  const std::uint32_t id = m_graph.m_axis[slot].AxisType & 0xFFu;
  const int kind = id == kTraceSummedFlowRate       ? kFlowRate
                   : id == kTraceSummedVolume       ? kVolume
                   : id == kTraceBottomHolePressure ? kPressure
                                                    : 0;
  if (kind == 0) return;
  CKorvaneData* set = &m_graph.m_pReportData->SelectChannel(kind, 0);
  ValueOf valueOf;
  if (id == kTraceBottomHolePressure) {
    // The offset is the same for every sample, so it is worked out once. Pair values of 2 and 10
    // add 10 * 1.422334 * 2 = 28.44668 to each pressure.
    const double head = m_graph.m_dTracePair[1] * kHeadFactor * m_graph.m_dTracePair[0];
    valueOf = [set, head](int i) { return set->GetValue(i, kPressure, 0) + head; };
  } else {
    // Both channels are read at the same sample index from the one set, so their sum needs no
    // matching of times.
    valueOf = [set, kind](int i) { return set->GetValue(i, kind, 0) + set->GetValue(i, kind, 1); };
  }
  drawSeries(m_dc, m_graph, slot, *set, plot, first, last, valueOf);
}

}  // namespace krreport
