#pragma once
// A device-context-like wrapper over QPainter that keeps GDI's geometry:
//  - map modes are a transform applied to coordinates (isotropic y-up
//    mappings do not mirror text); text is drawn in device coordinates;
//  - rectangles have exclusive right and bottom edges;
//  - TextOut anchors text at its top-left corner; opaque text fills its box
//    with the background colour;
//  - inside-frame pens keep an ellipse's stroke inside its rectangle; wide
//    pens have round caps and joins; polygons fill in alternate mode;
//  - no antialiasing of shapes, so pixels can be counted;
//  - colours stay COLORREF (0x00BBGGRR) until painted.
// It paints on any QPaintDevice: an image for the screen, a printer page.
// Fonts are QFonts sized in pixels (see GdiLogFont.h).

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygon>
#include <QSize>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
inline namespace gui {

class TextShapes;

using COLORREF = std::uint32_t;

constexpr COLORREF rgb(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
QColor colorFromColorRef(COLORREF color);
COLORREF colorRefFromRgb(QRgb pixel);

struct GdiPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GdiPoint&) const = default;
};

// left/top inclusive, right/bottom exclusive, as RECT.
struct GdiRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool isEmpty() const { return right <= left || bottom <= top; }
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  GdiRect normalized() const;
  GdiRect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
  bool contains(GdiPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  QRect toQRect() const { return QRect(left, top, width(), height()); }
  bool operator==(const GdiRect&) const = default;
};

enum class MapMode { Text, Isotropic, Anisotropic };

struct GdiMapping {
  MapMode mode = MapMode::Text;
  GdiPoint windowOrigin;
  GdiPoint viewportOrigin;
  QSize windowExtent{1, 1};
  QSize viewportExtent{1, 1};
};

struct GdiPen {
  // Dashed and dotted pens are styled only one pixel wide (wider ones draw
  // solid, as the Windows drawing layer does); with an opaque background their
  // gaps take the background colour.
  enum class Style { Solid, InsideFrame, Null, Dash, Dot };
  Style style = Style::Solid;
  int width = 1;
  COLORREF color = 0;
};

struct GdiBrush {
  // Hatched brushes draw lines of `color` over the background colour
  // (opaque background) or over what is there (transparent).
  enum class Hatch { None, ForwardDiagonal, BackwardDiagonal, Horizontal };
  bool null = false;
  COLORREF color = 0xFFFFFF;
  Hatch hatch = Hatch::None;
};

class GdiPainter {
 public:
  explicit GdiPainter(QPaintDevice& device);
  ~GdiPainter();
  GdiPainter(const GdiPainter&) = delete;
  GdiPainter& operator=(const GdiPainter&) = delete;

  // For drawing pictures in device coordinates.
  QPainter& qPainter() { return painter_; }

  GdiMapping mapping() const { return mapping_; }
  void setMapping(const GdiMapping& mapping) { mapping_ = mapping; }
  // Logical origin at `centre` (device), one unit per pixel, y up.
  void setCentredYUp(GdiPoint centre);
  void setMapModeText();

  GdiPoint lpToDp(GdiPoint p) const;
  // The inverse: a device point in logical units (rounded).
  GdiPoint dpToLp(GdiPoint p) const;
  // Both corners mapped, then normalised.
  GdiRect lpToDp(const GdiRect& r) const;

  GdiPen selectPen(const GdiPen& pen);
  GdiBrush selectBrush(const GdiBrush& brush);
  QFont selectFont(const QFont& font);
  const QFont& font() const { return font_; }
  void setTextColor(COLORREF color) { textColor_ = color; }
  void setBkColor(COLORREF color) { bkColor_ = color; }
  void setBkOpaque(bool opaque) { bkOpaque_ = opaque; }
  bool bkOpaque() const { return bkOpaque_; }
  // Text is drawn and measured from shapes kept there (by a caller that
  // draws the same texts frame after frame); none: shaped on each call.
  void setTextShapes(TextShapes* shapes);

  // Shapes, in logical coordinates.
  void ellipse(int left, int top, int right, int bottom);
  // Outlined with the pen inside the right and bottom edges, filled with the brush.
  void rectangle(int left, int top, int right, int bottom);
  void polygon(const std::vector<GdiPoint>& points);
  // Connected lines through the points, with the current pen (nothing for fewer than two).
  void polyline(const std::vector<GdiPoint>& points);
  void moveTo(int x, int y) { current_ = {x, y}; }
  void lineTo(int x, int y);
  void fillRect(const GdiRect& logical, COLORREF color);
  // Windows-1252 text with its top-left corner at the logical point.
  bool textOut(int x, int y, const std::string& text);
  QSize textExtent(const std::string& text) const;
  int charWidth(char c) const;
  int textHeight() const;

  // Device coordinates: copies `source` (its rectangle at `from`) onto `target`.
  void bitBlt(const GdiRect& target, const QImage& source, GdiPoint from);

 private:
  QPen qPen() const;
  // Sets the pen and, for a styled pen, the colour of its gaps.
  void applyPen();
  // Device pixels per logical unit on each axis (not for the text mode).
  QPointF deviceScale() const;
  // lpToDp with the scale worked out once for many points.
  GdiPoint mapPoint(GdiPoint p, QPointF scale) const;
  QBrush qBrush() const;
  // The kept shapes, prepared for `text`, when they can draw it here.
  TextShapes* preparedShapes(const std::string& text) const;
  // The image painted on when nothing the painter holds (clip, transform,
  // opacity, antialiasing, composition) stands between a pen and its pixels.
  QImage* plainImage();
  // `line` in device points with the selected pen.
  void drawDeviceLine(const QPolygon& line);

  QPainter painter_;
  GdiMapping mapping_;
  GdiPen pen_;
  GdiBrush brush_;
  QFont font_;
  QFontMetrics metrics_{font_};  // of the selected font
  QPolygon polylineScratch_;     // the device points of the last polyline, kept for its capacity
  // The last text measured in the selected font, and its width.
  mutable std::string extentText_;
  mutable int extentWidth_ = 0;
  mutable bool extentKnown_ = false;
  TextShapes* shapes_ = nullptr;
  bool shapesFit_ = false;  // the device has the resolution the shapes are made for
  COLORREF textColor_ = 0;
  COLORREF bkColor_ = 0xFFFFFF;
  bool bkOpaque_ = true;
  GdiPoint current_;
};

}  // namespace gui
}  // namespace platform
