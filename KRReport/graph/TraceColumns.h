#pragma once
// Thins a trace to what one pixel column can show: the first and last point
// of each column and, between them, its lowest and highest point in the order
// they came. Lines through those points cover the same pixels as lines through
// every point, so a long recording draws a few points per column.

#include <cstdint>

namespace krreport {

struct TracePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const TracePoint&) const = default;
};

// Feed points in time order with Add; every point kept goes to `sink` (any
// callable taking a TracePoint). Finish passes the last column on.
template <class Sink>
class TraceColumns {
 public:
  explicit TraceColumns(Sink sink) : sink_(sink) {}

  void Add(TracePoint p) {
    if (count_ > 0 && p.x != first_.x) Finish();
    if (count_ == 0) {
      first_ = low_ = high_ = p;
      lowAt_ = highAt_ = 0;
    } else {
      if (p.y < low_.y) low_ = p, lowAt_ = count_;
      if (p.y > high_.y) high_ = p, highAt_ = count_;
    }
    last_ = p;
    ++count_;
  }

  void Finish() {
    if (count_ == 0) return;
    sink_(first_);
    const std::int64_t end = count_ - 1;
    const bool lowFirst = lowAt_ <= highAt_;
    emitInside(lowFirst ? low_ : high_, lowFirst ? lowAt_ : highAt_, end);
    emitInside(lowFirst ? high_ : low_, lowFirst ? highAt_ : lowAt_, end);
    if (end > 0) sink_(last_);
    count_ = 0;
  }

 private:
  // An extreme that is neither the column's first nor its last point.
  void emitInside(TracePoint p, std::int64_t at, std::int64_t end) {
    if (at > 0 && at < end) sink_(p);
  }

  Sink sink_;
  TracePoint first_, low_, high_, last_;
  std::int64_t lowAt_ = 0, highAt_ = 0, count_ = 0;
};

}  // namespace krreport
