/*
 * Draws a character by copying a ready image of its cell. Draw empties the cache when the font or
 * a colour changes, and Stamp renders a character the first time it is asked for. It renders twice
 * over different surroundings and keeps the cell only if the surroundings made no difference. When
 * Draw returns false it has drawn nothing, and the caller must draw the text itself.
 */
#include "gauges/framework/DigitStamps.h"

#include <string>

namespace gauges {

using platform::COLORREF;
using platform::GdiPainter;

namespace {

// The text drawn at (margin, margin) of an image filled with `surround`.
QImage Rendered(const QFont& font, COLORREF text, COLORREF back, const std::string& s, QSize cell, int margin,
                QRgb surround) {
  QImage image(cell.width() + 2 * margin, cell.height() + 2 * margin, QImage::Format_RGB32);
  image.fill(surround);
  GdiPainter dc(image);
  dc.selectFont(font);
  dc.setTextColor(text);
  dc.setBkColor(back);
  dc.setBkOpaque(true);
  dc.textOut(margin, margin, s);
  return image;
}

// True when drawing over two different surroundings left both untouched
// outside the cell and the same pixels inside it.
bool StaysInCell(const QImage& a, const QImage& b, const QRect& cell, QRgb surroundA, QRgb surroundB) {
  for (int y = 0; y < a.height(); ++y) {
    const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const bool inside = cell.contains(x, y);
      // Inside the cell the two renderings must agree; outside it each must still show its own
      // surrounding colour.
      if (inside ? lineA[x] != lineB[x] : (lineA[x] != surroundA || lineB[x] != surroundB)) return false;
    }
  }
  return true;
}

}  // namespace

const QImage* DigitStamps::Stamp(const GdiPainter& dc, char c) {
  const auto index = static_cast<unsigned char>(c);
  // made_ records the attempt and stamps_ its success, so a character that failed is not rendered
  // again until the font or a colour changes.
  if (made_[index]) return stamps_[index] ? &*stamps_[index] : nullptr;
  made_[index] = true;
  const std::string s(1, c);
  const QSize cell = dc.textExtent(s);
  if (cell.isEmpty()) return nullptr;
  // One cell height of room on each side lets a glyph that reaches out of its cell leave a trace.
  const int margin = cell.height();
  // The two colours are complements in all three channels, so a pixel that lets the surroundings
  // through differs between the images.
  constexpr QRgb kSurroundA = 0xFF123456, kSurroundB = 0xFFEDCBA9;
  const QImage a = Rendered(font_, text_, back_, s, cell, margin, kSurroundA);
  const QImage b = Rendered(font_, text_, back_, s, cell, margin, kSurroundB);
  const QRect inCell(margin, margin, cell.width(), cell.height());
  if (!StaysInCell(a, b, inCell, kSurroundA, kSurroundB)) return nullptr;
  stamps_[index] = a.copy(inCell);
  return &*stamps_[index];
}

bool DigitStamps::Draw(GdiPainter& dc, int x, int y, char c, COLORREF text, COLORREF back) {
  if (dc.font() != font_ || text != text_ || back != back_) {
    font_ = dc.font();
    text_ = text;
    back_ = back;
    stamps_ = {};
    made_ = {};
  }
  // Transparent text depends on what lies below it, so it cannot come from a stamp.
  const QImage* stamp = dc.bkOpaque() ? Stamp(dc, c) : nullptr;
  if (stamp == nullptr) return false;
  const platform::GdiPoint at = dc.lpToDp(platform::GdiPoint{x, y});
  dc.bitBlt({at.x, at.y, at.x + stamp->width(), at.y + stamp->height()}, *stamp, {0, 0});
  return true;
}

}  // namespace gauges
