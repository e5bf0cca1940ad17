#pragma once
// The characters of a framed read-out, kept as the pixels their opaque text
// leaves in their cell: a read-out redrawn on every tick copies them rather
// than shaping and rasterising each character again. A character whose
// glyph reaches outside its cell is not kept (its pixels there would depend
// on what lies below) and is drawn as text.

#include <QFont>
#include <QImage>
#include <array>
#include <optional>

#include "platform/gui/GdiPainter.h"

namespace gauges {

class DigitStamps {
 public:
  // Draws `c` as dc.textOut(x, y, c) would with the selected font and the
  // two colours (opaque background); false when `c` has no stamp.
  bool Draw(platform::GdiPainter& dc, int x, int y, char c, platform::COLORREF text, platform::COLORREF back);

 private:
  const QImage* Stamp(const platform::GdiPainter& dc, char c);

  QFont font_;
  platform::COLORREF text_ = 0, back_ = 0;
  std::array<std::optional<QImage>, 256> stamps_;
  std::array<bool, 256> made_{};
};

}  // namespace gauges
