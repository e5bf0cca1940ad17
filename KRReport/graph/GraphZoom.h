#pragma once
// Zooming a graph with a band dragged over its plot, the stack of earlier
// ranges for undo, redo and reset, and the read-out of the time under the
// pointer. The view's mouse handlers and zoom commands call these.

#include <array>
#include <string>
#include <vector>

#include "KRReport/curves/GRAPHAXIS_T.h"
#include "KRReport/data/ValueKind.h"
#include "KRReport/graph/GraphSize.h"
#include "KRReport/graph/GraphTypes.h"

namespace krreport {

class CGraph;
class CKorvaneData;

enum ZoomMode : int { kZoomNone = 0, kZoomTime = 1, kZoomScales = 2, kZoomBoth = 3 };

// One zoom-stack entry: the slots in the order 0, 2, 1, 3 and the time range
// (not "slots": the name must not meet Qt's keyword in window code).
struct SZoomPos {
  std::array<GRAPHAXIS_T, 4> axes{};
  FileTime64 start = 0;
  FileTime64 end = 0;
};

// A band moves (and so zooms) once it is more than 6 pixels long along the mode's axes.
bool BandMoved(int mode, POINT start, POINT end);
// The point held inside the plot.
POINT ClampToPlot(POINT point, const RECT& plot);
// Narrows the time range (modes 1, 3) and the vertical scales (modes 2, 3) to the band.
void ApplyBandZoom(CGraph& graph, int mode, POINT start, POINT end);

class CZoomStack {
 public:
  // Saves the graph's current state, dropping any redo entries.
  void PushZoom(const CGraph& graph);
  // Each returns true when it changed the graph.
  bool OnZoomUndo(CGraph& graph);
  bool OnZoomRedo(CGraph& graph);
  bool OnZoomReset(CGraph& graph);
  bool CanUndo() const { return m_nIndex != 0; }
  bool CanRedo() const { return m_nIndex < static_cast<int>(m_aryZoom.size()) - 1; }
  int Index() const { return m_nIndex; }
  int Size() const { return static_cast<int>(m_aryZoom.size()); }

 private:
  // Keeps the shown state when it is not in the stack yet.
  void keepCurrent(const CGraph& graph);
  void apply(CGraph& graph, int index) const;

  std::vector<SZoomPos> m_aryZoom;
  int m_nIndex = 0;
};

// The instant under x in the plot, and its offset from the range start; false
// for a plot without width.
bool TimeAtX(const CGraph& graph, int x, FileTime64& time, std::int64_t& offset, double& fraction);
// The status text " date (elapsed)" for the pointer at x; empty without a plot.
std::string PointerStatusText(const CGraph& graph, int x);
// The last sample at or before t (0 when none), by binary search on time.
int SampleAtOrBefore(const CKorvaneData& set, FileTime64 t);

}  // namespace krreport
