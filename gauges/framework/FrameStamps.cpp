/*
 * Draws a box outline by filling remembered rectangles. Draw converts the corners to device pixels
 * and looks the size up in frames_; for a new size, Probe strokes the outline on a scratch image
 * and reads its black pixels back as rectangles. A box that is not upright, or whose probe met
 * another colour, is stroked with the pen selected in dc, so the caller must have selected it.
 * Entries stay for the life of the object, one per size.
 */
#include "gauges/framework/FrameStamps.h"

#include <QImage>

namespace gauges {

using platform::GdiPainter;
using platform::GdiPoint;

namespace {

constexpr int kMargin = 3;  // past the lines' round caps
constexpr QRgb kSurround = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

void Lines(GdiPainter& dc, GdiPoint a, GdiPoint b, GdiPoint c, GdiPoint d) {
  dc.moveTo(a.x, a.y);
  dc.lineTo(b.x, b.y);
  dc.lineTo(c.x, c.y);
  dc.lineTo(d.x, d.y);
  dc.lineTo(a.x, a.y);
}

// The runs of changed pixels of one row; false when one is not black.
bool RowRuns(const QImage& image, int y, std::vector<std::pair<int, int>>& runs) {
  runs.clear();
  const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  for (int x = 0; x < image.width(); ++x) {
    if (line[x] == kSurround) continue;
    if (line[x] != kBlack) return false;
    // Runs are half-open, so a run ending at x is extended by pixel x: black pixels 2, 3, 4 and 9
    // give {2, 5} and {9, 10}.
    if (!runs.empty() && runs.back().second == x) {
      ++runs.back().second;
    } else {
      runs.emplace_back(x, x + 1);
    }
  }
  return true;
}

}  // namespace

FrameStamps::Rects FrameStamps::Probe(QSize size) {
  // The extra 1 is for the far corner's own pixel: corners 20 apart span 21 pixels.
  QImage image(size.width() + 2 * kMargin + 1, size.height() + 2 * kMargin + 1, QImage::Format_RGB32);
  image.fill(kSurround);
  {
    GdiPainter dc(image);
    dc.selectPen({platform::GdiPen::Style::Solid, 3, 0});
    const int l = kMargin, t = kMargin, r = kMargin + size.width(), b = kMargin + size.height();
    Lines(dc, {l, t}, {r, t}, {r, b}, {l, b});
  }
  // Rows with the same runs one below the other make one rectangle each run.
  std::vector<QRect> rects;
  std::vector<std::pair<int, int>> runs, above;
  int from = 0;
  // Turns the band of equal rows from `from` up to, but not including, y into one rectangle per
  // run. Taking off kMargin makes the positions relative to the first corner, so the half of the
  // line outside the box gets negative offsets.
  auto close = [&](int y) {
    for (const auto& [left, right] : above)
      rects.emplace_back(left - kMargin, from - kMargin, right - left, y - from);
  };
  for (int y = 0; y < image.height(); ++y) {
    if (!RowRuns(image, y, runs)) return std::nullopt;
    // A square-cornered frame would give three bands: one run at the top, two for the sides, one
    // at the bottom, so four rectangles. Blank rows have no runs and add nothing.
    if (runs != above) {
      close(y);
      above = runs;
      from = y;
    }
  }
  // The loop closes a band only when the runs change, so the last one is closed here.
  close(image.height());
  return rects;
}

void FrameStamps::Draw(GdiPainter& dc, const platform::GdiRect& box) {
  const GdiPoint a = dc.lpToDp(GdiPoint{box.left, box.top});
  const GdiPoint b = dc.lpToDp(GdiPoint{box.right, box.top});
  const GdiPoint c = dc.lpToDp(GdiPoint{box.right, box.bottom});
  const GdiPoint d = dc.lpToDp(GdiPoint{box.left, box.bottom});
  // Only an upright box whose corners run clockwise from the top left is kept.
  const bool plain = a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x && b.x >= a.x && d.y >= a.y;
  if (plain) {
    const QSize size(b.x - a.x, d.y - a.y);
    auto found = frames_.find({size.width(), size.height()});
    // A failed probe is stored too, so it is not repeated for that size.
    if (found == frames_.end())
      found = frames_.emplace(std::pair{size.width(), size.height()}, Probe(size)).first;
    if (found->second) {
      for (const QRect& r : *found->second) dc.qPainter().fillRect(r.translated(a.x, a.y), QColor(Qt::black));
      // Leaves the current point at the top left, where the stroked path below also ends.
      dc.moveTo(box.left, box.top);
      return;
    }
  }
  dc.moveTo(box.left, box.top);
  dc.lineTo(box.right, box.top);
  dc.lineTo(box.right, box.bottom);
  dc.lineTo(box.left, box.bottom);
  dc.lineTo(box.left, box.top);
}

}  // namespace gauges
