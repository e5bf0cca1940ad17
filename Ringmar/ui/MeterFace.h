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

// `slider` is the gain slider's rectangle in client coordinates.
void DrawScale(QImage& image, const HalfDisc& disc, const QRect& slider, int maxGain);
void DrawNeedle(QImage& image, const HalfDisc& disc, double needleValue);
// The needle's tip (client coordinates) for a value.
QPoint NeedleTip(const HalfDisc& disc, double needleValue);

}  // namespace ringmar
