#pragma once
// The meter's face: the scale drawn once into the background bitmap, the
// needle drawn per frame over a copy of it. Origin at the base's centre, y up,
// one unit a pixel.

#include <QImage>
#include <QRect>

#include "Ringmar/HalfDisc.h"
#include "platform/gui/GdiPainter.h"

namespace ringmar {

inline constexpr platform::COLORREF kFaceColour = 0xE0E0D0;
inline constexpr platform::COLORREF kNeedleColour = 0x000040A0;

// Where the needle stands, in the face's logical coordinates: two values
// that give the same shape draw the same pixels.
struct NeedleShape {
  platform::GdiPoint tip, left, right;
  bool operator==(const NeedleShape&) const = default;
};

// `slider` is the gain slider's rectangle in client coordinates.
void DrawScale(QImage& image, const HalfDisc& disc, const QRect& slider, int maxGain);
NeedleShape ShapeOfNeedle(const HalfDisc& disc, double needleValue);
void DrawNeedle(QImage& image, const HalfDisc& disc, const NeedleShape& shape);
// Every pixel the needle of `shape` touches (client coordinates).
QRect NeedleArea(const HalfDisc& disc, const NeedleShape& shape);
// The needle's tip (client coordinates) for a value.
QPoint NeedleTip(const HalfDisc& disc, double needleValue);

}  // namespace ringmar
