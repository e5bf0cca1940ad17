#pragma once
// What a live graph pane holds: one value history per trace and one head
// per retained sample, trimmed to the time frame; each commit rescales the
// traces' axes and recomputes every point in the pane's logical extent (the
// painter stretches that extent to the pane). Not thread-safe: the pane
// (Scrivo/ui/CGraph) serialises the raw thread's feed with its painting.

#include <cstdint>
#include <vector>

#include "Scrivo/display/GraphScale.h"

namespace scrivo::live {

struct DEVICE_HEADER {
  std::uint32_t dwRecordCode = 0;
  std::uint64_t ftTime = 0;  // FILETIME, UTC
};

struct GraphPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GraphPoint&) const = default;
};

class GraphTraces {
 public:
  void SetExtent(int width, int height);
  void RemoveAllTraces();
  // The new trace's index.
  int AddTrace(std::uint32_t kind, std::uint32_t colour);
  void SetTraceUnit(std::uint32_t kind, int unit, double factor, double factor2);
  void SetTimeFrame(int seconds);
  void SetCurrentValue(double value, std::uint32_t kind);
  // A head earlier than the last retained one (the clock was set back)
  // starts the graph afresh from it, so times never run backwards.
  void AddHeader(const DEVICE_HEADER& head);
  // Appends the current values; a commit without a new head since the last
  // one appends nothing (every history keeps one value per head).
  void CommitSample();

  // -1 for none; a selection past the traces throws std::out_of_range.
  int GetSelectedTraceKind() const;
  // 0 and 0 for none or a selection past the traces.
  void GetSelectedTraceAxis(int& top, int& bottom) const;

  int TraceCount() const { return static_cast<int>(m_aryGraphInfo.size()); }
  const GRAPHINFO_T& Trace(int index) const { return m_aryGraphInfo.at(static_cast<std::size_t>(index)); }
  const std::vector<GraphPoint>& Points(int index) const {
    return m_aryPoints.at(static_cast<std::size_t>(index));
  }
  const std::vector<double>& History(int index) const {
    return m_aryHistory.at(static_cast<std::size_t>(index));
  }
  const std::vector<DEVICE_HEADER>& Headers() const { return m_aryHeaders; }
  int TimeFrame() const { return m_nTimeFrame; }
  int Width() const { return m_sizeExtent.cx; }
  int Height() const { return m_sizeExtent.cy; }
  GraphPoint Origin() const { return m_ptOrigin; }
  // The time span in 100-ns units.
  std::int64_t Span() const { return static_cast<std::int64_t>(m_nTimeFrame) * 10'000'000; }
  // The x of the vertical division lines 1 to m_nDivisions - 1.
  std::vector<int> DivisionXs() const;

  int m_nSelectedTrace = -1;  // written by the main dialog

 private:
  void TrimToTimeFrame();
  void AutoScaleAll();
  void ComputePoints();
  void DropOldest();
  void ForgetHistory();
  // The smallest and largest value of a history (unchanged for an empty one).
  static void GetMinMax(const std::vector<double>& history, double& lo, double& hi);

  std::vector<std::vector<double>> m_aryHistory;
  std::vector<DEVICE_HEADER> m_aryHeaders;
  std::vector<std::vector<GraphPoint>> m_aryPoints;
  std::vector<double> m_aryCurrent;
  std::vector<GRAPHINFO_T> m_aryGraphInfo;
  int m_nTimeFrame = 60;
  int m_nDivisions = 5;
  struct {
    int cx = 0, cy = 0;
  } m_sizeExtent;         // logical drawing extent
  GraphPoint m_ptOrigin;  // logical window origin
  bool m_bHeadPending = false;
};

}  // namespace scrivo::live
