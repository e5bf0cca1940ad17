/*
 * Collects samples for the traces of one pane and turns them into drawable points. SetCurrentValue
 * only stages a value and AddHeader a time; CommitSample then appends one value to each history.
 * After that the old samples are trimmed, the axes rescaled and the points computed, in that
 * order, because each step reads what the one before it left. The per-trace vectors share the
 * trace index, and the position in a history matches the position in the heads.
 */
#include "Scrivo/display/GraphTraces.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace scrivo::live {

void GraphTraces::SetExtent(int width, int height) {
  m_sizeExtent = {width, height};
  m_ptOrigin = {0, 0};
}

void GraphTraces::RemoveAllTraces() {
  m_aryGraphInfo.clear();
  m_aryHeaders.clear();
  m_aryCurrent.clear();
  m_aryHistory.clear();
  m_aryPoints.clear();
  m_bHeadPending = false;
}

int GraphTraces::AddTrace(std::uint32_t kind, std::uint32_t colour) {
  // The four per-trace vectors grow together, so the returned index is valid in each of them.
  m_aryCurrent.push_back(0.0);
  GRAPHINFO_T info;
  info.nKind = kind;
  info.crColour = colour;
  m_aryGraphInfo.push_back(info);
  m_aryHistory.emplace_back();
  m_aryPoints.emplace_back();
  return TraceCount() - 1;
}

void GraphTraces::SetTraceUnit(std::uint32_t kind, int unit, double factor, double factor2) {
  for (GRAPHINFO_T& info : m_aryGraphInfo) {
    if (info.nKind != kind) continue;
    info.nUnit = unit;
    info.dFactor = factor;
    info.dFactor2 = factor2;
    // A top far below the bottom makes the next AutoScale set both ends afresh in the new unit.
    // The seen extremes are raw and need no change.
    info.nAxisTop = -9999999;
    info.nAxisBottom = 9999999;
  }
}

void GraphTraces::SetTimeFrame(int seconds) {
  m_nTimeFrame = seconds;
  TrimToTimeFrame();
  AutoScaleAll();
  ComputePoints();
}

void GraphTraces::SetCurrentValue(double value, std::uint32_t kind) {
  for (std::size_t i = 0; i < m_aryGraphInfo.size(); ++i) {
    GRAPHINFO_T& info = m_aryGraphInfo[i];
    if (info.nKind != kind) continue;
    m_aryCurrent[i] = value;
    // The stored extreme stands first on purpose: std::max and std::min return their first
    // argument when the other is not a number, so such a value leaves the extremes alone.
    info.dMaxSeen = std::max(info.dMaxSeen, value);
    info.dMinSeen = std::min(info.dMinSeen, value);
  }
}

void GraphTraces::AddHeader(const DEVICE_HEADER& head) {
  if (!m_aryHeaders.empty() && head.ftTime < m_aryHeaders.back().ftTime) ForgetHistory();
  m_aryHeaders.push_back(head);
  m_bHeadPending = true;
}

void GraphTraces::CommitSample() {
  if (!m_bHeadPending) return;
  m_bHeadPending = false;
  // A trace that got no new value since the last commit repeats its old one, or 0.0 if it never
  // had any.
  for (std::size_t i = 0; i < m_aryHistory.size(); ++i) m_aryHistory[i].push_back(m_aryCurrent[i]);
  TrimToTimeFrame();
  AutoScaleAll();
  ComputePoints();
}

int GraphTraces::GetSelectedTraceKind() const {
  if (m_nSelectedTrace == -1) return -1;
  if (m_nSelectedTrace < 0 || m_nSelectedTrace >= TraceCount()) throw std::out_of_range("selected trace");
  return static_cast<int>(m_aryGraphInfo[static_cast<std::size_t>(m_nSelectedTrace)].nKind);
}

void GraphTraces::GetSelectedTraceAxis(int& top, int& bottom) const {
  top = bottom = 0;
  if (m_nSelectedTrace < 0 || m_nSelectedTrace >= TraceCount()) return;
  const GRAPHINFO_T& info = m_aryGraphInfo[static_cast<std::size_t>(m_nSelectedTrace)];
  top = info.nAxisTop;
  bottom = info.nAxisBottom;
}

std::vector<int> GraphTraces::DivisionXs() const {
  std::vector<int> xs;
  const std::int64_t span = Span();
  if (span <= 0) return xs;
  // For 60 seconds, five divisions and a width of 166 the step is 33.2, cut to 33, so the lines
  // stand at 33, 66, 99 and 132. The 64-bit product keeps the multiplication from overflowing an
  // int.
  const std::int64_t step = (static_cast<std::int64_t>(m_sizeExtent.cx) * (span / m_nDivisions)) / span;
  for (int k = 1; k < m_nDivisions; ++k) xs.push_back(static_cast<int>(k * step));
  return xs;
}

void GraphTraces::TrimToTimeFrame() {
  if (m_aryHeaders.empty()) return;
  const std::int64_t span = Span();
  bool dropped = false;
  // A sample exactly one time frame old stays, and the newest head is kept whatever its age.
  // AddHeader keeps the times ascending, so the unsigned difference does not wrap.
  while (m_aryHeaders.size() > 1 &&
         static_cast<std::int64_t>(m_aryHeaders.back().ftTime - m_aryHeaders.front().ftTime) > span) {
    DropOldest();
    dropped = true;
  }
  // Unless something was dropped, the running extremes from SetCurrentValue still hold and the
  // scan of each history can be skipped.
  if (!dropped) return;
  for (std::size_t i = 0; i < m_aryGraphInfo.size(); ++i) {
    GetMinMax(m_aryHistory[i], m_aryGraphInfo[i].dMinSeen, m_aryGraphInfo[i].dMaxSeen);
  }
}

void GraphTraces::GetMinMax(const std::vector<double>& history, double& lo, double& hi) {
  if (history.empty()) return;
  const auto [min, max] = std::minmax_element(history.begin(), history.end());
  lo = *min;
  hi = *max;
}

void GraphTraces::DropOldest() {
  for (std::vector<double>& history : m_aryHistory) {
    // A trace added after samples were committed can have an empty history while heads remain.
    if (!history.empty()) history.erase(history.begin());
  }
  m_aryHeaders.erase(m_aryHeaders.begin());
}

// The clock went back: keep only the values about to be committed.
void GraphTraces::ForgetHistory() {
  m_aryHeaders.clear();
  for (std::size_t i = 0; i < m_aryGraphInfo.size(); ++i) {
    m_aryHistory[i].clear();
    m_aryGraphInfo[i].dMinSeen = m_aryGraphInfo[i].dMaxSeen = m_aryCurrent[i];
  }
}

void GraphTraces::AutoScaleAll() {
  for (GRAPHINFO_T& info : m_aryGraphInfo) AutoScale(info);
}

void GraphTraces::ComputePoints() {
  if (m_aryHeaders.empty()) return;
  // At least 1, so that a time frame of 0 does not divide by zero below.
  const auto span = static_cast<std::uint64_t>(std::max<std::int64_t>(Span(), 1));
  // Times count from the oldest retained head, which is therefore drawn at x 0. With a 60 second
  // frame and a width of 166, a sample 30 seconds later lands at 83.
  const std::uint64_t first = m_aryHeaders.front().ftTime;
  for (std::size_t i = 0; i < m_aryGraphInfo.size(); ++i) {
    const GRAPHINFO_T& info = m_aryGraphInfo[i];
    const std::vector<double>& history = m_aryHistory[i];
    std::vector<GraphPoint>& points = m_aryPoints[i];
    points.resize(history.size());
    // The floor of 10 also covers axis ends that still hold their starting marks, where the top
    // lies below the bottom.
    const double range = std::max(info.nAxisTop - info.nAxisBottom, 10);
    const std::size_t count = std::min(history.size(), m_aryHeaders.size());
    for (std::size_t j = 0; j < count; ++j) {
      const std::uint64_t dt = m_aryHeaders[j].ftTime - first;
      const auto x = static_cast<int>((dt * static_cast<std::uint64_t>(m_sizeExtent.cx)) / span);
      const double scaled = (ConvertValue(history[j], info) - info.nAxisBottom) * m_sizeExtent.cy / range;
      // A value that is no number is drawn off the top, as a value far above the axis.
      const double height = std::isnan(scaled) ? 1e9 : std::clamp(scaled, -1e9, 1e9);
      // y grows downwards, so the axis bottom maps to the full height. With an axis from 0 to 60
      // and a height of 18, a value of 30 gives y 9.
      points[j] = {x, m_sizeExtent.cy - static_cast<int>(height)};
    }
  }
}

}  // namespace scrivo::live
