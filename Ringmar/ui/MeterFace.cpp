/*
 * Draws the meter's face in two layers: DrawScale paints the whole background, and DrawNeedle adds
 * the needle to an image that already holds it. ShapeOfNeedle turns a value into whole-pixel
 * points, which DrawNeedle draws and NeedleArea bounds, so a caller can compare shapes and restore
 * just the old needle's area. Points are computed from the base's centre with y up; what is
 * exchanged with the window is in client coordinates with y down, and the conversion is x plus or
 * minus the centre and centre minus y.
 */
#include "Ringmar/ui/MeterFace.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Ringmar/NeedleScale.h"
#include "platform/gui/GdiLogFont.h"

namespace ringmar {

namespace {

using platform::GdiPainter;
using platform::GdiPoint;

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr int kMajorTicks = 11;
// Eleven major ticks leave ten gaps of 15 degrees, a scale of 150 degrees in all.
constexpr double kTickStep = 15.0;
constexpr platform::COLORREF kBlack = 0;
constexpr platform::COLORREF kRim = 0x404040;

// The casts cut towards zero, so both halves of the face round alike: radius 100 gives (70, 70) at
// 45 degrees and (-70, 70) at 135.
GdiPoint polar(double radius, double degrees) {
  return {static_cast<int>(radius * std::cos(degrees * kDegree)),
          static_cast<int>(radius * std::sin(degrees * kDegree))};
}

void line(GdiPainter& dc, GdiPoint from, GdiPoint to) {
  dc.moveTo(from.x, from.y);
  dc.lineTo(to.x, to.y);
}

// Centred on x, its top at y (logical).
void centredText(GdiPainter& dc, int x, int y, const std::string& text) {
  dc.textOut(x - dc.textExtent(text).width() / 2, y, text);
}

void drawTicks(GdiPainter& dc, int r) {
  dc.selectPen({platform::GdiPen::Style::Solid, 3, kBlack});
  for (int i = 0; i < kMajorTicks; ++i) {
    // Angles fall as i grows, so the scale runs clockwise from kLowAngle. At radius 180 these
    // ticks reach from 162 to 180.
    const double a = kLowAngle - kTickStep * i;
    line(dc, polar(0.9 * r, a), polar(r, a));
  }
  dc.selectPen({platform::GdiPen::Style::Solid, 1, kBlack});
  // Minor ticks stand halfway between major ones, hence one fewer: ten.
  for (int i = 0; i + 1 < kMajorTicks; ++i) {
    const double a = kLowAngle - kTickStep * i - kTickStep / 2;
    line(dc, polar(0.95 * r, a), polar(r, a));
  }
}

void drawLabels(GdiPainter& dc, int r) {
  QFont font("Arial");
  // The font size follows the radius, so the labels grow with the window.
  font.setPixelSize(platform::pixelsFromTenthsOfPoint(r));
  dc.selectFont(font);
  dc.setTextColor(kBlack);
  dc.setBkOpaque(false);
  for (int i = 0; i < kMajorTicks; ++i) {
    const GdiPoint at = polar(0.85 * r, kLowAngle - kTickStep * i);
    // The labels run from -5 at the first tick through 0 at the sixth to 5 at the last.
    centredText(dc, at.x, at.y, std::to_string(i - 5));
  }
  font.setBold(true);
  dc.selectFont(font);
  centredText(dc, 0, static_cast<int>(0.6 * r), "CCL");
}

// "0.1" and the maximum gain above the slider's ends, bottoms 5 pixels above its top.
void drawSliderEnds(GdiPainter& dc, const HalfDisc& disc, const QRect& slider, int maxGain) {
  const GdiPoint c{disc.Centre().x, disc.Centre().y};
  const int bottom = slider.top() - 5;
  const auto atEnd = [&](int x, const std::string& text) {
    // The slider is in client coordinates, the text in logical ones. With the slider's top at 150,
    // text 12 high and the centre at y 180, bottom is 145, top 133 and the logical y 47.
    const int top = bottom - dc.textExtent(text).height();
    centredText(dc, x - c.x, c.y - top, text);
  };
  atEnd(slider.left(), "0.1");
  atEnd(slider.left() + slider.width(), std::to_string(maxGain));
}

// The disc's edge, so the face reads as an instrument on any desktop.
void drawRim(GdiPainter& dc, const HalfDisc& disc) {
  std::vector<GdiPoint> rim;
  const GdiPoint c{disc.Centre().x, disc.Centre().y};
  for (const DiscPoint& p : disc.Region()) rim.push_back({p.x - c.x, c.y - p.y});
  dc.selectPen({platform::GdiPen::Style::Solid, 2, kRim});
  dc.selectBrush({true, 0});
  dc.polygon(rim);
}

}  // namespace

void DrawScale(QImage& image, const HalfDisc& disc, const QRect& slider, int maxGain) {
  GdiPainter dc(image);
  // The fill uses corner-based coordinates, so it comes before the origin moves to the base's
  // centre. It also covers the new image's undefined pixels.
  dc.fillRect({0, 0, image.width(), image.height()}, kFaceColour);
  dc.setCentredYUp({disc.Centre().x, disc.Centre().y});
  const int r = disc.Radius();
  drawRim(dc, disc);
  drawTicks(dc, r);
  drawLabels(dc, r);
  drawSliderEnds(dc, disc, slider, maxGain);
}

QPoint NeedleTip(const HalfDisc& disc, double needleValue) {
  // The 0.9 must match the tip in ShapeOfNeedle, or this point leaves the drawn needle.
  const GdiPoint tip = polar(0.9 * disc.Radius(), NeedleAngle(needleValue));
  return {disc.Centre().x + tip.x, disc.Centre().y - tip.y};
}

// The head is a triangle: at radius 180 its tip lies 162 from the centre and its back corners
// about 149, each 2.5 degrees to one side.
NeedleShape ShapeOfNeedle(const HalfDisc& disc, double needleValue) {
  const double a = NeedleAngle(needleValue);
  const double r = disc.Radius();
  return {polar(0.9 * r, a), polar(0.83 * r, a + 2.5), polar(0.83 * r, a - 2.5)};
}

void DrawNeedle(QImage& image, const HalfDisc& disc, const NeedleShape& shape) {
  GdiPainter dc(image);
  dc.setCentredYUp({disc.Centre().x, disc.Centre().y});
  dc.selectPen({platform::GdiPen::Style::Solid, 3, kNeedleColour});
  line(dc, {0, 0}, shape.tip);
  dc.selectPen({platform::GdiPen::Style::Solid, 1, kNeedleColour});
  dc.selectBrush({false, kNeedleColour});
  dc.polygon({shape.tip, shape.left, shape.right});
}

QRect NeedleArea(const HalfDisc& disc, const NeedleShape& shape) {
  // The 3-pixel pen reaches past the points; the margin also covers rounding.
  constexpr int kMargin = 4;
  const QPoint c(disc.Centre().x, disc.Centre().y);
  // Starts as the single pixel at the centre, where the shaft begins. With the centre at (180,
  // 180), radius 180 and an upright needle, the points span x 174 to 186 and y 18 to 180; the
  // margin widens this to 170 to 190 and 14 to 184.
  QRect area(c, c);
  for (const GdiPoint& p : {shape.tip, shape.left, shape.right})
    area |= QRect(c.x() + p.x, c.y() - p.y, 1, 1);
  return area.adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

}  // namespace ringmar
