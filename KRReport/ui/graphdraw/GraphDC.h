#pragma once
// The device context a graph draws into: the GDI-like painter of any paint
// device with the device's resolution, the text alignment and the escapement
// of the selected font (0 horizontal, 900 reading upwards). Text is UTF-16 and
// drawn without a background, its reference point placed by the alignment.

#include <QFont>
#include <QSize>
#include <QString>
#include <cstdint>
#include <string>

#include "platform/gui/GdiPainter.h"

namespace krreport {

// Text alignment bits, as the graph's drawing states them.
enum TextAlign : std::uint32_t {
  TA_LEFT = 0,
  TA_TOP = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_BOTTOM = 8,
};

class GraphDC {
 public:
  // dpi 0: the device's own logical resolution. Selects the device's own
  // font (bold, 12 points at that resolution).
  explicit GraphDC(platform::GdiPainter& painter, int dpiX = 0, int dpiY = 0);

  platform::GdiPainter& Painter() { return painter_; }
  int LogPixelsX() const { return dpiX_; }
  int LogPixelsY() const { return dpiY_; }

  // Returns the previous font; the escapement goes with the font.
  QFont SelectFont(const QFont& font, int escapement = 0);
  const QFont& Font() const { return painter_.font(); }
  int Escapement() const { return escapement_; }
  std::uint32_t SetTextAlign(std::uint32_t align);
  std::uint32_t GetTextAlign() const { return align_; }
  platform::COLORREF SetTextColor(platform::COLORREF color);

  // The extent along and across the text (GetTextExtentPoint32).
  QSize TextExtent(const QString& text) const;
  // Height of one line of the current font: the extent of "Pp".
  int LineHeight() const { return TextExtent(QStringLiteral("Pp")).height(); }
  void TextOut(int x, int y, const QString& text);
  // TextOut clipped to the rectangle.
  void TextOutClipped(int x, int y, const platform::GdiRect& clip, const QString& text);

  // A one-pixel frame inside the rectangle (FrameRect).
  void FrameRect(const platform::GdiRect& rect, platform::COLORREF color);

 private:
  platform::GdiPainter& painter_;
  int dpiX_;
  int dpiY_;
  int escapement_ = 0;
  std::uint32_t align_ = TA_LEFT | TA_TOP;
  platform::COLORREF textColor_ = 0;
};

QString toQString(const std::u16string& text);

// r(x): x + 0.5 truncated toward zero, how the graph's device sizes are rounded.
inline int RoundHalfUp(double x) {
  // NOLINTNEXTLINE(bugprone-incorrect-roundings): the Windows suite's rounding, kept to the pixel
  return static_cast<int>(x + 0.5);
}

}  // namespace krreport
