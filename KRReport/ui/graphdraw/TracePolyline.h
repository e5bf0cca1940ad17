#pragma once
// The point buffer of one trace: points clipped to the plot's height, drawn
// as polylines in bounded memory. A full buffer is drawn and the next
// polyline starts at its last point, so no segment goes missing.

#include <vector>

#include "KRReport/graph/TraceColumns.h"
#include "platform/gui/GdiPainter.h"

namespace krreport {

class TracePolyline {
 public:
  static constexpr std::size_t kFlushPoints = 16000;

  // `top` and `bottom`: the plot's vertical extent, both inside.
  TracePolyline(platform::GdiPainter& painter, int top, int bottom);

  // Starts the buffer with the trace's first point when it lies inside.
  void Start(TracePoint p);
  // Appends p after q: an edge point where the line enters or leaves the plot;
  // a segment with both ends outside is not drawn.
  void AddTracePoint(TracePoint p, TracePoint q);
  // Draws what remains.
  void Flush();

 private:
  bool inside(TracePoint p) const { return p.y >= top_ && p.y <= bottom_; }
  // The point of the segment q-p on the edge line beyond `outside`.
  TracePoint edgePoint(TracePoint p, TracePoint q, TracePoint outside) const;
  void append(TracePoint p);

  platform::GdiPainter& painter_;
  int top_;
  int bottom_;
  std::vector<platform::GdiPoint> points_;
};

}  // namespace krreport
