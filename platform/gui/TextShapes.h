#pragma once
// Shaped text kept between frames. A painter given a TextShapes draws a text
// it has seen from the glyphs found then, and a number from the glyphs of its
// characters, instead of shaping it again: the glyphs and positions are the
// ones drawText would find, so the pixels are the same.
//
// Numbers (digits, signs, separators, spaces, '?') are put together from
// their characters once each pair of neighbours is known to shape as the two
// characters alone (no kerning, no ligature); other texts are kept whole, the
// last few of each font. Texts with control or format characters, and fonts
// with lines (underline, strike-out, overline), are left to drawText.
//
// Transparent text kept whole (a caption) is drawn over the pixels under it;
// when they are the ones it met last time, the pixels it left then are
// copied instead.
//
// For images at the default resolution: the painter uses it only there.

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
inline namespace gui {

class TextShapes {
 public:
  TextShapes();
  ~TextShapes();
  TextShapes(const TextShapes&) = delete;
  TextShapes& operator=(const TextShapes&) = delete;

  // Finds or shapes `text` (Windows-1252) in `font` for width() and draw();
  // false when it is to be drawn as text.
  bool prepare(const QFont& font, const std::string& text);
  // What QFontMetrics(font).horizontalAdvance gives for the prepared text.
  int width() const { return width_; }
  // Draws the prepared text with its baseline's left end at `origin` in the
  // painter's pen, as drawText(origin, text) would.
  void draw(QPainter& painter, QPointF origin) const;
  // The same for text drawn without a background, on the painter's device.
  void drawOver(QPainter& painter, QPoint origin);

  // The characters numbers are put together from.
  static constexpr std::string_view kNumberChars = "0123456789+-., ?";

 private:
  class FontShapes;
  struct Whole;
  // Whether `whole_` may be copied from what it left last time.
  static bool Reusable(const QPainter& painter);
  static QRect InkOf(const Whole& whole);
  FontShapes& shapesOf(const QFont& font);

  std::vector<std::unique_ptr<FontShapes>> fonts_;  // the most recently used first
  // The prepared text: its runs (kept whole or put together) and width.
  Whole* whole_ = nullptr;
  const QGlyphRun* run_ = nullptr;
  int width_ = 0;
};

}  // namespace gui
}  // namespace platform
