#include "platform/gui/ScanLinePolyline.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace platform {
inline namespace gui {
namespace {

enum Direction { kNoDirection = 0, kTopToBottom = 1, kBottomToTop = 2, kLeftToRight = 4, kRightToLeft = 8 };
constexpr int kVerticalMask = kTopToBottom | kBottomToTop;
constexpr int kHorizontalMask = kLeftToRight | kRightToLeft;
constexpr int kCapBegin = 1;
constexpr int kCapEnd = 2;

struct Pixel {
  int x = INT_MIN;
  int y = INT_MIN;
};

// 16.16 quotient of two 26.6 numbers, truncated as the engine does.
int FixedDiv(int num, int den) {
  if (std::abs(num) > 0x7fff) return static_cast<int>(static_cast<std::int64_t>(num) * (1 << 16) / den);
  return num * (1 << 16) / den;
}

int SwapCaps(int caps) { return ((caps & kCapBegin) << 1) | ((caps & kCapEnd) >> 1); }

class Stroker {
 public:
  Stroker(QImage& image, QRgb colour, bool plot)
      : bits_(reinterpret_cast<QRgb*>(image.bits())),
        stride_(static_cast<int>(image.bytesPerLine() / 4)),
        width_(image.width()),
        height_(image.height()),
        colour_(colour),
        plot_(plot) {}

  // Whether a downward vertical segment from `a` draws what it would as
  // the first segment of a polyline: no corner pixel is added before it.
  bool StartsAlike(QPoint a) const { return JoinWith({a.x(), a.y()}, kTopToBottom, true) != Join::Missing; }

  // One segment of the polyline; `caps` as the engine passes them.
  void Line(QPoint a, QPoint b, int caps) {
    const int x1 = a.x() * 64, y1 = a.y() * 64, x2 = b.x() * 64, y2 = b.y() * 64;
    if (std::abs(x2 - x1) < std::abs(y2 - y1))
      Run(true, y1, x1, y2, x2, caps);
    else if (x1 != x2)
      Run(false, x1, y1, x2, y2, caps);
  }

 private:
  void Plot(int x, int y) {
    if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(height_))
      bits_[static_cast<std::ptrdiff_t>(y) * stride_ + x] = colour_;
  }

  // The pixels from `y` to `ys` (exclusive, but at least the first) of an
  // axis-aligned steep run: the bulk of a crowded trace, one store each.
  void Column(int x, int y, int ys) {
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(width_)) return;
    const int from = std::max(y, 0), to = std::min(std::max(ys, y + 1), height_);
    if (from >= to) return;
    QRgb* pixel = bits_ + static_cast<std::ptrdiff_t>(from) * stride_ + x;
    for (int n = from; n < to; ++n, pixel += stride_) *pixel = colour_;
  }

  // The pixels of a steep run, one per row from `y` to `ys` (at least the
  // first), `x` (16.16) advancing by `xinc` a row.
  void Steps(int x, int xinc, int y, int ys) {
    ys = std::min(std::max(ys, y + 1), height_);
    if (y < 0) {
      x += -y * xinc;
      y = 0;
    }
    if (y >= ys) return;
    QRgb* row = bits_ + static_cast<std::ptrdiff_t>(y) * stride_;
    for (; y < ys; ++y, row += stride_, x += xinc) {
      const int column = x >> 16;
      if (static_cast<unsigned>(column) < static_cast<unsigned>(width_)) row[column] = colour_;
    }
  }

  // The pixels of a flat run, one per column from `x` to `xs` (at least
  // the first), `y` (16.16) advancing by `yinc` a column.
  void Spans(int y, int yinc, int x, int xs) {
    do {
      Plot(x, y >> 16);
      y += yinc;
    } while (++x < xs);
  }

  // Joins: a pixel the last segment drew is not drawn again; a corner the
  // two segments would leave open is closed.
  enum class Join { None, Duplicate, Missing };
  Join JoinWith(Pixel first, int dir, bool axisAligned) const {
    if (last_.x == INT_MIN) return Join::None;
    const int ddx = std::abs(last_.x - first.x), ddy = std::abs(last_.y - first.y);
    if (first.x == last_.x && first.y == last_.y) return Join::Duplicate;
    if (lastDir_ != dir && (((axisAligned && lastAxisAligned_) && last_.x != first.x && last_.y != first.y) ||
                            ddx > 1 || ddy > 1))
      return Join::Missing;
    return Join::None;
  }

  // A pixel given by its major (y for a steep run, x for a flat one) and
  // minor coordinate.
  static Pixel At(bool steep, int major, int minor) {
    return steep ? Pixel{minor, major} : Pixel{major, minor};
  }
  static int& MinorOf(bool steep, Pixel& p) { return steep ? p.x : p.y; }

  // One segment stepped along its major axis from `a1` to `a2`, the minor
  // coordinate from `b1` to `b2` (26.6 fixed point).
  void Run(bool steep, int a1, int b1, int a2, int b2, int caps) {
    int dir = steep ? kTopToBottom : kLeftToRight;
    bool swapped = false;
    if (a1 > a2) {
      swapped = true;
      std::swap(a1, a2);
      std::swap(b1, b2);
      caps = SwapCaps(caps);
      dir = steep ? kBottomToTop : kRightToLeft;
    }
    const int inc = FixedDiv(b2 - b1, a2 - a1);
    int minor = b1 * (1 << 10);
    // Turning back along the same axis caps the turn.
    if ((lastDir_ ^ (steep ? kVerticalMask : kHorizontalMask)) == dir) caps |= swapped ? kCapEnd : kCapBegin;
    if (caps & kCapBegin) {
      a1 -= 32;
      minor -= inc >> 1;
    }
    if (caps & kCapEnd) a2 += 32;
    int major = (a1 + 32) >> 6;
    int end = (a2 + 32) >> 6;
    Pixel last = last_;
    if (major != end) {
      minor += ((major * (1 << 6)) + (inc > 0 ? 32 : 0) - a1) * inc >> 6;
      Pixel first = At(steep, major, minor >> 16);
      last = At(steep, end - 1, (minor + (end - major - 1) * inc) >> 16);
      if (swapped) std::swap(first, last);
      const bool axisAligned = std::abs(inc) < (1 << 14);
      switch (JoinWith(first, dir, axisAligned)) {
        case Join::Duplicate:
          if (swapped) {
            --end;
          } else {
            ++major;
            minor += inc;
          }
          break;
        case Join::Missing:
          if (swapped) {
            ++end;
          } else {
            --major;
            minor -= inc;
          }
          break;
        case Join::None:
          if (FollowsOn(steep, first, dir)) {
            minor += inc >> 1;
            if (swapped) MinorOf(steep, last) = minor >> 16;
          }
          break;
      }
      lastDir_ = dir;
      lastAxisAligned_ = axisAligned;
      if (plot_ && !steep)
        Spans(minor, inc, major, end);
      else if (plot_ && inc == 0)
        Column(minor >> 16, major, end);
      else if (plot_)
        Steps(minor, inc, major, end);
    }
    last_ = last;
  }

  // Going on the same way from a pixel beside the last one but more than
  // one step along: the run starts half a step over.
  bool FollowsOn(bool steep, Pixel first, int dir) const {
    if (last_.x == INT_MIN || lastDir_ != dir) return false;
    const int dx = std::abs(last_.x - first.x), dy = std::abs(last_.y - first.y);
    return steep ? dx <= 1 && dy > 1 : dx > 1 && dy <= 1;
  }

  QRgb* bits_;
  int stride_;
  int width_;
  int height_;
  QRgb colour_;
  bool plot_;
  Pixel last_;
  int lastDir_ = kNoDirection;
  bool lastAxisAligned_ = false;
};

bool Writable(const QImage& image) {
  return (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied) &&
         image.isDetached();
}

// Up to one pixel beyond the image's edges the engine steps a line
// unclipped and only skips the pixels outside; further out it clips the
// line in floating point first.
bool Unclipped(const QImage& image, QPoint p) {
  return p.x() >= -1 && p.x() <= image.width() && p.y() >= -1 && p.y() <= image.height();
}

// The start of the last segment after the first that runs straight down
// with no corner pixel before it (0 for none). The head before it stays
// inside the image (the engine clips in floating point) and has no
// zero-length segment (the engine keeps state across one that this does
// not follow); the tail from it must not end where it starts (the engine
// would close it).
int TailStart(Stroker& dry, const QImage& image, const QPoint* points, int count) {
  int start = 0;
  if (!Unclipped(image, points[0])) return 0;
  for (int s = 0; s + 1 < count; ++s) {
    const QPoint a = points[s], b = points[s + 1];
    if (!Unclipped(image, b) || a == b) break;
    if (s > 0 && a.x() == b.x() && a.y() + 1 < b.y() && a != points[count - 1] && dry.StartsAlike(a))
      start = s;
    dry.Line(a, b, s == 0 ? kCapBegin : 0);
  }
  return start;
}

}  // namespace

int drawScanLineHead(QImage& image, const QPoint* points, int count, QRgb colour) {
  // A polyline ending where it starts is closed for the engine: no caps,
  // and its first join is with the last segment.
  if (count < 3 || points[0] == points[count - 1] || !Writable(image)) return 0;
  Stroker dry(image, colour, false);
  const int start = TailStart(dry, image, points, count);
  Stroker stroker(image, colour | 0xFF000000u, true);
  for (int s = 0; s < start; ++s) stroker.Line(points[s], points[s + 1], s == 0 ? kCapBegin : 0);
  return start;
}

}  // namespace gui
}  // namespace platform
