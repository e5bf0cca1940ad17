#pragma once
// Thin polylines written straight into an image's scan lines. A crowded
// trace is mostly long one-pixel runs, which the raster engine pays for
// segment by segment and pixel by pixel; here a pixel is one store.
//
// The pixels are the engine's own for QPainter::drawPolyline with a solid,
// cosmetic, square-capped, aliased pen: the same 26.6 fixed-point stepping,
// half-open runs, first cap and joins (a pixel the last segment drew is not
// drawn again, a corner two segments would leave open is closed). The end
// of the polyline is left to the engine: the head is written here up to a
// downward vertical segment that no corner pixel joins, because such a
// segment draws the same pixels whether it continues a polyline or starts
// one, and the engine draws the tail from it.

#include <QImage>
#include <QPoint>
#include <QRgb>

namespace platform {
inline namespace gui {

// Writes the head of the polyline `points[0 .. count)` (device points) in
// the opaque `colour` into `image` and returns the index of the point the
// engine's tail starts at: 0 when nothing was written (no such segment,
// another format than RGB32 or premultiplied ARGB32, a shared image, or a
// point outside the image, where the engine clips in floating point).
int drawScanLineHead(QImage& image, const QPoint* points, int count, QRgb colour);

}  // namespace gui
}  // namespace platform
