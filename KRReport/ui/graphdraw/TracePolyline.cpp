/*
 * Clips each segment of a trace at the plot's top or bottom edge and gathers the points in one
 * buffer. The buffer goes to the painter when it fills, when the trace leaves the plot, and at the
 * caller's closing Flush.
 */
#include "KRReport/ui/graphdraw/TracePolyline.h"

namespace krreport {

TracePolyline::TracePolyline(platform::GdiPainter& painter, int top, int bottom)
    : painter_(painter), top_(top), bottom_(bottom) {
  points_.reserve(1024);
}

void TracePolyline::Start(TracePoint p) {
  if (inside(p)) append(p);
}

TracePoint TracePolyline::edgePoint(TracePoint p, TracePoint q, TracePoint outside) const {
  // One pixel inside the edge the segment crosses.
  const int edge = outside.y > bottom_ ? bottom_ - 1 : top_ + 1;
  // The callers pass one end inside and one outside, so the divisor is never zero. With bottom
  // 100, q (10,90) and p (20,110), edge is 99, t is 0.45 and x is 14.
  const double t = static_cast<double>(edge - q.y) / (p.y - q.y);
  return {q.x + static_cast<int>(t * (p.x - q.x)), edge};
}

void TracePolyline::AddTracePoint(TracePoint p, TracePoint q) {
  if (inside(p)) {
    if (!inside(q)) append(edgePoint(p, q, q));
    append(p);
  } else if (inside(q)) {
    append(edgePoint(p, q, p));
    Flush();
  }
}

void TracePolyline::append(TracePoint p) {
  points_.push_back({p.x, p.y});
  if (points_.size() >= kFlushPoints) {
    const platform::GdiPoint last = points_.back();
    painter_.polyline(points_);
    points_.assign(1, last);
  }
}

void TracePolyline::Flush() {
  painter_.polyline(points_);
  points_.clear();
}

}  // namespace krreport
