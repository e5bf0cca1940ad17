#include "platform/gui/GdiPainter.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

#include "platform/gui/ScanLinePolyline.h"
#include "platform/gui/TextShapes.h"
#include "platform/text/Windows1252.h"

namespace platform {
inline namespace gui {

QColor colorFromColorRef(COLORREF color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

COLORREF colorRefFromRgb(QRgb pixel) { return rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

GdiRect GdiRect::normalized() const {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

namespace {
// The resolution fonts are made for when no device is named (an image's by default).
int DefaultDpi() {
  static const int dpi = QImage(1, 1, QImage::Format_RGB32).logicalDpiY();
  return dpi;
}
}  // namespace

GdiPainter::GdiPainter(QPaintDevice& device) : painter_(&device) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void GdiPainter::setTextShapes(TextShapes* shapes) {
  shapes_ = shapes;
  const QPaintDevice* device = painter_.device();
  shapesFit_ =
      device != nullptr && device->logicalDpiX() == DefaultDpi() && device->logicalDpiY() == DefaultDpi();
}

GdiPainter::~GdiPainter() { painter_.end(); }

void GdiPainter::setCentredYUp(GdiPoint centre) {
  mapping_.mode = MapMode::Isotropic;
  mapping_.windowOrigin = {0, 0};
  mapping_.viewportOrigin = centre;
  mapping_.windowExtent = QSize(1, 1);
  mapping_.viewportExtent = QSize(1, -1);
}

void GdiPainter::setMapModeText() { mapping_ = GdiMapping{}; }

QPointF GdiPainter::deviceScale() const {
  const GdiMapping& m = mapping_;
  double sx = static_cast<double>(m.viewportExtent.width()) / m.windowExtent.width();
  double sy = static_cast<double>(m.viewportExtent.height()) / m.windowExtent.height();
  if (m.mode == MapMode::Isotropic) {
    // Isotropic keeps one unit the same size on both axes: the smaller scale wins.
    double s = std::min(std::abs(sx), std::abs(sy));
    sx = sx < 0 ? -s : s;
    sy = sy < 0 ? -s : s;
  }
  return {sx, sy};
}

namespace {
// Saturates at 2^30 (room left for the origin): a point far off the device
// (a value far off its axis, stretched) stays far off instead of wrapping.
constexpr double kFarOff = 1 << 30;
int rounded(double v) {
  const double r = v < 0 ? v - 0.5 : v + 0.5;
  if (!(r > -kFarOff)) return -(1 << 30);
  if (!(r < kFarOff)) return 1 << 30;
  return static_cast<int>(r);
}
}  // namespace

GdiPoint GdiPainter::lpToDp(GdiPoint p) const {
  return mapPoint(p, mapping_.mode == MapMode::Text ? QPointF(1, 1) : deviceScale());
}

GdiPoint GdiPainter::mapPoint(GdiPoint p, QPointF scale) const {
  const GdiMapping& m = mapping_;
  if (m.mode == MapMode::Text) {
    return {p.x - m.windowOrigin.x + m.viewportOrigin.x, p.y - m.windowOrigin.y + m.viewportOrigin.y};
  }
  return {rounded((p.x - m.windowOrigin.x) * scale.x()) + m.viewportOrigin.x,
          rounded((p.y - m.windowOrigin.y) * scale.y()) + m.viewportOrigin.y};
}

GdiPoint GdiPainter::dpToLp(GdiPoint p) const {
  const GdiMapping& m = mapping_;
  if (m.mode == MapMode::Text) {
    return {p.x - m.viewportOrigin.x + m.windowOrigin.x, p.y - m.viewportOrigin.y + m.windowOrigin.y};
  }
  const QPointF scale = deviceScale();
  if (scale.x() == 0 || scale.y() == 0) return m.windowOrigin;
  return {rounded((p.x - m.viewportOrigin.x) / scale.x()) + m.windowOrigin.x,
          rounded((p.y - m.viewportOrigin.y) / scale.y()) + m.windowOrigin.y};
}

GdiRect GdiPainter::lpToDp(const GdiRect& r) const {
  GdiPoint a = lpToDp(GdiPoint{r.left, r.top});
  GdiPoint b = lpToDp(GdiPoint{r.right, r.bottom});
  return GdiRect{a.x, a.y, b.x, b.y}.normalized();
}

GdiPen GdiPainter::selectPen(const GdiPen& pen) {
  GdiPen old = pen_;
  pen_ = pen;
  return old;
}

GdiBrush GdiPainter::selectBrush(const GdiBrush& brush) {
  GdiBrush old = brush_;
  brush_ = brush;
  return old;
}

QFont GdiPainter::selectFont(const QFont& font) {
  QFont old = font_;
  // The same font again keeps its metrics and the last text measured in it.
  if (font == font_) return old;
  font_ = font;
  metrics_ = QFontMetrics(font_);
  extentKnown_ = false;
  return old;
}

QPen GdiPainter::qPen() const {
  if (pen_.style == GdiPen::Style::Null) {
    return QPen(Qt::NoPen);
  }
  int width = std::max(1, pen_.width);
  QPen pen(colorFromColorRef(pen_.color), width);
  if (width > 1) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  } else {
    pen.setWidth(0);  // cosmetic single pixel
  }
  if (width == 1 && pen_.style == GdiPen::Style::Dash) pen.setStyle(Qt::DashLine);
  if (width == 1 && pen_.style == GdiPen::Style::Dot) pen.setStyle(Qt::DotLine);
  return pen;
}

void GdiPainter::applyPen() {
  QPen pen = qPen();
  const bool styled = pen.style() == Qt::DashLine || pen.style() == Qt::DotLine;
  painter_.setBackgroundMode(styled && bkOpaque_ ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setBackground(colorFromColorRef(bkColor_));
  painter_.setPen(pen);
}

QBrush GdiPainter::qBrush() const {
  if (brush_.null) return QBrush(Qt::NoBrush);
  switch (brush_.hatch) {
    case GdiBrush::Hatch::ForwardDiagonal:
      return QBrush(colorFromColorRef(brush_.color), Qt::FDiagPattern);
    case GdiBrush::Hatch::BackwardDiagonal:
      return QBrush(colorFromColorRef(brush_.color), Qt::BDiagPattern);
    case GdiBrush::Hatch::Horizontal:
      return QBrush(colorFromColorRef(brush_.color), Qt::HorPattern);
    case GdiBrush::Hatch::None:
      break;
  }
  return QBrush(colorFromColorRef(brush_.color));
}

void GdiPainter::rectangle(int left, int top, int right, int bottom) {
  const GdiRect r = lpToDp(GdiRect{left, top, right, bottom});
  if (r.isEmpty()) return;
  if (!brush_.null && brush_.hatch != GdiBrush::Hatch::None && bkOpaque_)
    painter_.fillRect(r.toQRect(), colorFromColorRef(bkColor_));
  painter_.fillRect(r.toQRect(), qBrush());
  if (pen_.style == GdiPen::Style::Null) return;
  applyPen();
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(r.left, r.top, r.width() - 1, r.height() - 1);
}

void GdiPainter::ellipse(int left, int top, int right, int bottom) {
  GdiRect r = lpToDp(GdiRect{left, top, right, bottom});
  double inset = 0.5;
  if (pen_.style == GdiPen::Style::InsideFrame) {
    inset = std::max(1, pen_.width) / 2.0;
  }
  QRectF path(r.left + inset, r.top + inset, r.width() - 2 * inset, r.height() - 2 * inset);
  applyPen();
  painter_.setBrush(brush_.null ? QBrush(Qt::NoBrush) : QBrush(colorFromColorRef(brush_.color)));
  painter_.drawEllipse(path);
}

void GdiPainter::polygon(const std::vector<GdiPoint>& points) {
  QPolygon poly;
  for (GdiPoint p : points) {
    GdiPoint d = lpToDp(p);
    poly << QPoint(d.x, d.y);
  }
  applyPen();
  painter_.setBrush(brush_.null ? QBrush(Qt::NoBrush) : QBrush(colorFromColorRef(brush_.color)));
  painter_.drawPolygon(poly, Qt::OddEvenFill);
}

namespace {

// Points in one device column, in their order along a polyline.
struct ColumnRun {
  int x = 0, first = 0, low = 0, high = 0, last = 0;
  bool backAtFirst = false;  // a later segment ends at the first point's pixel

  void Start(GdiPoint d) {
    x = d.x;
    first = low = high = last = d.y;
    backAtFirst = false;
  }
  void Add(int y) {
    if (y == first && last != first) backAtFirst = true;
    low = std::min(low, y);
    high = std::max(high, y);
    last = y;
  }
  // A one-pixel solid pen draws each vertical segment from the pixel after
  // its start to its end: the column gets every pixel from `low` to `high`,
  // except the first point's when it is an extreme no segment comes back to.
  // These points draw that same set.
  void AppendTo(QPolygon& line) const {
    auto add = [&](int y) {
      if (line.isEmpty() || line.constLast() != QPoint(x, y)) line << QPoint(x, y);
    };
    add(first);
    if (low == high) return;
    if (first == low || first == high) {
      const int other = first == low ? high : low;
      add(other);
      if (backAtFirst) add(first);
    } else {
      add(low);
      add(high);
    }
    add(last);
  }
};

}  // namespace

void GdiPainter::polyline(const std::vector<GdiPoint>& points) {
  if (points.size() < 2) return;
  applyPen();
  QPolygon& line = polylineScratch_;
  line.clear();
  line.reserve(static_cast<qsizetype>(points.size()));
  // A long trace puts many points in one pixel column; with a solid
  // one-pixel pen a column's run is drawn through at most four of them.
  // Styled and wide pens draw every point (their dashes and caps follow
  // each segment).
  const QPointF scale = mapping_.mode == MapMode::Text ? QPointF(1, 1) : deviceScale();
  if (pen_.style != GdiPen::Style::Solid || pen_.width > 1) {
    for (GdiPoint p : points) {
      const GdiPoint d = mapPoint(p, scale);
      line << QPoint(d.x, d.y);
    }
  } else {
    ColumnRun run;
    run.Start(mapPoint(points[0], scale));
    for (std::size_t i = 1; i < points.size(); ++i) {
      const GdiPoint d = mapPoint(points[i], scale);
      if (d.x != run.x) {
        run.AppendTo(line);
        run.Start(d);
      } else {
        run.Add(d.y);
      }
    }
    run.AppendTo(line);
    if (line.size() == 1) line << line.constFirst();  // every point on one pixel
  }
  drawDeviceLine(line);
}

QImage* GdiPainter::plainImage() {
  if (!painter_.isActive()) return nullptr;  // painting could not begin (a null image)
  QPaintDevice* device = painter_.device();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QPainter::CompositionMode mode = painter_.compositionMode();
  if (image->devicePixelRatio() != 1.0 || painter_.hasClipping() || !painter_.worldTransform().isIdentity() ||
      painter_.opacity() != 1.0 || painter_.testRenderHint(QPainter::Antialiasing) ||
      (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source))
    return nullptr;
  return image;
}

void GdiPainter::drawDeviceLine(const QPolygon& line) {
  QImage* image = plainImage();
  int from = 0;
  if (image != nullptr && pen_.style == GdiPen::Style::Solid && pen_.width <= 1)
    from = drawScanLineHead(*image, line.constData(), static_cast<int>(line.size()),
                            colorFromColorRef(pen_.color).rgb());
  // Under a rectangular clip the raster engine writes a thin line's pixels
  // straight into the image; without one it sends each pixel through its
  // span blender, several times slower. The image's own rectangle clips
  // nothing, so the pixels are the same.
  if (image == nullptr) {
    painter_.drawPolyline(line);
    return;
  }
  painter_.save();  // the caller's clip state comes back as it was
  painter_.setClipRect(QRect(0, 0, image->width(), image->height()));
  painter_.drawPolyline(line.constData() + from, static_cast<int>(line.size()) - from);
  painter_.restore();
}

void GdiPainter::lineTo(int x, int y) {
  GdiPoint a = lpToDp(current_);
  GdiPoint b = lpToDp(GdiPoint{x, y});
  applyPen();
  painter_.drawLine(a.x, a.y, b.x, b.y);
  current_ = {x, y};
}

void GdiPainter::fillRect(const GdiRect& logical, COLORREF color) {
  GdiRect r = lpToDp(logical);
  if (!r.isEmpty()) {
    painter_.fillRect(r.toQRect(), colorFromColorRef(color));
  }
}

TextShapes* GdiPainter::preparedShapes(const std::string& text) const {
  // Windows-1252 has no right-to-left letters: on its own such text runs left to right.
  const bool fit = shapes_ != nullptr && shapesFit_ && painter_.transform().isIdentity() &&
                   painter_.layoutDirection() != Qt::RightToLeft;
  return fit && shapes_->prepare(font_, text) ? shapes_ : nullptr;
}

bool GdiPainter::textOut(int x, int y, const std::string& text) {
  GdiPoint d = lpToDp(GdiPoint{x, y});
  TextShapes* shapes = preparedShapes(text);
  QSize extent = shapes != nullptr ? QSize(shapes->width(), metrics_.height()) : textExtent(text);
  QRect box(d.x, d.y, extent.width(), extent.height());
  if (bkOpaque_) {
    painter_.fillRect(box, colorFromColorRef(bkColor_));
  }
  painter_.setPen(colorFromColorRef(textColor_));
  const QPoint baseline(d.x, d.y + metrics_.ascent());
  if (shapes != nullptr) {
    if (bkOpaque_) {
      shapes->draw(painter_, baseline);
    } else {
      shapes->drawOver(painter_, baseline);
    }
  } else {
    painter_.setFont(font_);
    painter_.drawText(baseline, fromWindows1252(text));
  }
  return true;
}

QSize GdiPainter::textExtent(const std::string& text) const {
  if (const TextShapes* shapes = preparedShapes(text)) return QSize(shapes->width(), metrics_.height());
  // Text is measured before it is drawn (and drawing measures it again):
  // the last width is kept so a string is shaped once for both.
  if (!extentKnown_ || extentText_ != text) {
    extentText_ = text;
    extentWidth_ = metrics_.horizontalAdvance(fromWindows1252(text));
    extentKnown_ = true;
  }
  return QSize(extentWidth_, metrics_.height());
}

int GdiPainter::charWidth(char c) const {
  return metrics_.horizontalAdvance(fromWindows1252(std::string(1, c)));
}

int GdiPainter::textHeight() const { return metrics_.height(); }

void GdiPainter::bitBlt(const GdiRect& target, const QImage& source, GdiPoint from) {
  if (target.isEmpty()) {
    return;
  }
  QPainter::CompositionMode mode = painter_.compositionMode();
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.drawImage(QPoint(target.left, target.top), source,
                     QRect(from.x, from.y, target.width(), target.height()));
  painter_.setCompositionMode(mode);
}

}  // namespace gui
}  // namespace platform
