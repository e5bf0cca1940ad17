/*
 * Maps pixels of the plot to times and scale values, and keeps snapshots of the slots and time
 * range to step through. PushZoom has to run before ApplyBandZoom, because it saves the state undo
 * returns to. After a push the index equals the stack's size, meaning the shown state is not
 * stored yet; undo and reset store it before they apply an older one, so redo can bring it back.
 */
#include "KRReport/graph/GraphZoom.h"

#include <algorithm>
#include <cstdlib>

#include "KRReport/data/CKorvaneData.h"
#include "KRReport/graph/CGraph.h"
#include "KRReport/graph/GraphTimeText.h"
#include "KRReport/graph/SampleSearch.h"
#include "platform/text/CLocaleText.h"

namespace krreport {

namespace {

constexpr int kBandThreshold = 6;
// Entry order of the slots: left outer, left inner, right outer, right inner.
constexpr std::array<int, 4> kEntrySlots{0, 2, 1, 3};

SZoomPos currentState(const CGraph& graph) {
  SZoomPos pos;
  for (std::size_t k = 0; k < kEntrySlots.size(); ++k) pos.axes[k] = graph.m_axis[kEntrySlots[k]];
  graph.GetTimeRange(pos.start, pos.end);
  return pos;
}

}  // namespace

bool BandMoved(int mode, POINT start, POINT end) {
  const bool alongX = std::abs(end.x - start.x) > kBandThreshold;
  const bool alongY = std::abs(end.y - start.y) > kBandThreshold;
  if (mode == kZoomTime) return alongX;
  if (mode == kZoomScales) return alongY;
  return mode == kZoomBoth && (alongX || alongY);
}

// The inner max keeps the upper bound from falling below the lower one, for which std::clamp is
// undefined.
POINT ClampToPlot(POINT point, const RECT& plot) {
  return {std::clamp(point.x, plot.left, std::max(plot.left, plot.right)),
          std::clamp(point.y, plot.top, std::max(plot.top, plot.bottom))};
}

// The band may be dragged in either direction, as its ends are sorted here. The plot needs a width
// and height, since both are divisors.
void ApplyBandZoom(CGraph& graph, int mode, POINT start, POINT end) {
  const RECT& plot = graph.m_rcPlot;
  if (mode == kZoomTime || mode == kZoomBoth) {
    FileTime64 from = 0, to = 0;
    graph.GetTimeRange(from, to);
    const double span = static_cast<double>(static_cast<std::int64_t>(to - from));
    const double width = plot.right - plot.left;
    const auto at = [&](int x) {
      // In a plot from 100 to 500, x = 200 lies a quarter of the span after the range's start.
      return from + static_cast<FileTime64>(static_cast<std::int64_t>((x - plot.left) / width * span));
    };
    graph.SetTimeRange(at(std::min(start.x, end.x)), at(std::max(start.x, end.x)));
  }
  if (mode == kZoomScales || mode == kZoomBoth) {
    const double height = plot.bottom - plot.top;
    const double f1 = (std::min(start.y, end.y) - plot.top) / height;
    const double f2 = (std::max(start.y, end.y) - plot.top) / height;
    for (GRAPHAXIS_T& axis : graph.m_axis) {
      const double range = axis.UpperLimit - axis.LowerLimit;
      // Both limits are computed from the old top and range, saved before the first assignment.
      // Pixels grow downwards, so f1 belongs to the upper limit: a band from 0.25 to 0.75 turns 0
      // to 100 into 25 to 75.
      const double top = axis.UpperLimit;
      axis.UpperLimit = top - f1 * range;
      axis.LowerLimit = top - f2 * range;
    }
  }
}

void CZoomStack::PushZoom(const CGraph& graph) {
  // A new zoom after an undo starts a new branch, so entries from the index on are dropped.
  if (m_nIndex < Size()) m_aryZoom.resize(static_cast<std::size_t>(m_nIndex));
  m_aryZoom.push_back(currentState(graph));
  m_nIndex = Size();
}

// After one push of A the index is 1. Undo lowers it to 0, this appends the shown state B, and A
// is applied; redo then moves to 1 and finds B.
void CZoomStack::keepCurrent(const CGraph& graph) {
  if (m_nIndex >= Size()) {
    m_nIndex = Size() - 1;
    m_aryZoom.push_back(currentState(graph));
  } else if (m_nIndex == Size() - 1) {
    m_aryZoom.push_back(currentState(graph));
  }
}

void CZoomStack::apply(CGraph& graph, int index) const {
  const SZoomPos& pos = m_aryZoom[static_cast<std::size_t>(index)];
  graph.SetTimeRange(pos.start, pos.end);
  // Goes through the same order table as currentState, so entry 1 returns to slot 2.
  for (std::size_t k = 0; k < kEntrySlots.size(); ++k) graph.m_axis[kEntrySlots[k]] = pos.axes[k];
}

bool CZoomStack::OnZoomUndo(CGraph& graph) {
  if (m_aryZoom.empty() || m_nIndex == 0) return false;
  --m_nIndex;
  keepCurrent(graph);
  apply(graph, m_nIndex);
  return true;
}

bool CZoomStack::OnZoomRedo(CGraph& graph) {
  if (m_aryZoom.empty() || m_nIndex >= Size()) return false;
  ++m_nIndex;
  if (m_nIndex < Size()) {
    apply(graph, m_nIndex);
    return true;
  }
  // There was nothing newer to show, so the index goes back to the last entry.
  m_nIndex = Size() - 1;
  return false;
}

bool CZoomStack::OnZoomReset(CGraph& graph) {
  if (m_aryZoom.empty() || m_nIndex < 1) return false;
  // Must precede apply, which overwrites the shown state. The entries stay, so redo can walk
  // forward again after a reset.
  keepCurrent(graph);
  m_nIndex = 0;
  apply(graph, 0);
  return true;
}

bool TimeAtX(const CGraph& graph, int x, FileTime64& time, std::int64_t& offset, double& fraction) {
  const RECT& plot = graph.m_rcPlot;
  if (plot.right - plot.left <= 0) return false;
  // x is not clamped, so a point outside the plot gives a fraction below 0 or above 1 and a time
  // outside the range.
  fraction = static_cast<double>(x - plot.left) / (plot.right - plot.left);
  FileTime64 from = 0, to = 0;
  graph.GetTimeRange(from, to);
  offset = static_cast<std::int64_t>(fraction * static_cast<double>(static_cast<std::int64_t>(to - from)));
  time = from + static_cast<FileTime64>(offset);
  return true;
}

std::string PointerStatusText(const CGraph& graph, int x) {
  FileTime64 time = 0;
  std::int64_t offset = 0;
  double fraction = 0;
  if (!TimeAtX(graph, x, time, offset, fraction)) return {};
  return platform::formatC(" %s (%s)", FormatLocalTime(time, "%b,%d  %H:%M:%S").c_str(),
                           FormatElapsed(offset, graph.m_nTimeUnit).c_str());
}

// With times 10, 20 and 30 and t = 25, the first later sample is 2, so the result is 1. An empty
// set also gives 0, so callers must check the count before using the index.
int SampleAtOrBefore(const CKorvaneData& set, FileTime64 t) {
  const int last = set.GetSampleCount() - 1;
  return std::max(FirstSampleAfter(set, t, 0, last) - 1, 0);
}

}  // namespace krreport
