/*
 * Turns a gauge's limits, divisions and clock positions into angles and points, and paints them.
 * SetGauge derives the start angle, sweep and steps once; ticks, labels and needle all read these,
 * so a new gauge has to come in through it. Draw and the needle functions switch to the centred
 * y-up mapping and put the old one back, while the text functions rely on the mapping, and measure
 * with the font, that the caller has selected. Drawing functions for needle and text return device
 * rectangles that cover what they painted.
 */
#include "gauges/framework/ODial.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace gauges {

using platform::GdiPainter;
using platform::GdiPoint;
using platform::GdiRect;

namespace {

constexpr double kPi = std::numbers::pi;

// Casting a double outside int's range is undefined, hence the clamp; NaN and infinity become 0.
int Trunc(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

GdiPoint Polar(double angle, double length) {
  return {Trunc(std::cos(angle) * length), Trunc(std::sin(angle) * length)};
}

// Dividing by 8.0 keeps negative values right: -3 floors to -8, where integer division would give
// 0.
int FloorTo8(int v) { return static_cast<int>(std::floor(v / 8.0) * 8); }
int CeilTo8(int v) { return static_cast<int>(std::ceil(v / 8.0) * 8); }

}  // namespace

// Starts with a valid scale of 0 to 1 in one division. The units are held by reference and must
// outlive the dial.
ODial::ODial(const GaugeUnits& units) : units_(units) {
  gauge_.lowerLimit = 0;
  gauge_.upperLimit = 1;
  gauge_.majorDiv = gauge_.mediumDiv = gauge_.minorDiv = gauge_.numberDiv = 1;
  gauge_.name.clear();
  SetGauge(gauge_);
}

// Clock hours run clockwise from the top, angles the other way from the right: 12 gives 3 * pi /
// 6, straight up, and 3 gives 0.
float ODial::ClockToAngle(float hours) {
  return static_cast<float>(std::fmod(15.0 - static_cast<double>(hours), 12.0) * kPi / 6.0);
}

void ODial::SetGauge(const OGauge& gauge) {
  gauge_ = gauge;
  startAngle_ = ClockToAngle(gauge.startFrom);
  // The clockwise way from start to stop: 7.5 and 4.5 hours are 225 and 315 degrees, so the sweep
  // is 360 - 90 = 270.
  sweep_ = std::fmod(2 * kPi - (ClockToAngle(gauge.stopAt) - startAngle_), 2 * kPi);
  // Equal start and stop positions mean a full circle, not an empty scale.
  if (sweep_ == 0 || !std::isfinite(sweep_)) {
    sweep_ = 2 * kPi;
  }
  // Steps are negative to run clockwise: 270 degrees in 10 major divisions give -27 each, 5 medium
  // ones -5.4, 2 minor ones -2.7. A count of 0 leaves its step stale, so the readers test the
  // count before using the step.
  if (gauge.majorDiv != 0) majorStep_ = -sweep_ / gauge.majorDiv;
  if (gauge.mediumDiv >= 2) mediumStep_ = majorStep_ / gauge.mediumDiv;
  if (gauge.minorDiv != 0) minorStep_ = (gauge.mediumDiv >= 2 ? mediumStep_ : majorStep_) / gauge.minorDiv;
  if (gauge.numberDiv != 0) numberStep_ = -sweep_ / gauge.numberDiv;
}

void ODial::SetColors(const platform::GdiPen& rim, const platform::GdiPen& major,
                      const platform::GdiPen& medium, const platform::GdiPen& minor,
                      const platform::GdiBrush& face) {
  rimPen_ = rim;
  majorPen_ = major;
  mediumPen_ = medium;
  minorPen_ = minor;
  faceBrush_ = face;
}

std::vector<double> ODial::MajorTickAngles() const {
  std::vector<double> angles;
  if (gauge_.majorDiv == 0 || gauge_.majorDiv > kMaxDivisions) {
    return angles;
  }
  double a = startAngle_;
  // One tick more than divisions, as both ends of the scale get one; on a full circle the two
  // coincide.
  for (std::uint32_t i = 0; i <= gauge_.majorDiv; ++i, a += majorStep_) {
    angles.push_back(a);
  }
  return angles;
}

std::vector<double> ODial::TicksInMajorDivisions(std::uint64_t perMajor, double step,
                                                 std::uint64_t skipEvery) const {
  std::vector<double> angles;
  double base = startAngle_;
  for (std::uint32_t i = 0; i < gauge_.majorDiv; ++i, base += majorStep_) {
    double a = base;
    // Step 0 is the major tick's own place, so k starts at 1.
    for (std::uint64_t k = 1; k < perMajor; ++k) {
      a += step;
      if (skipEvery == 0 || k % skipEvery != 0) {
        angles.push_back(a);
      }
    }
  }
  return angles;
}

std::vector<double> ODial::MediumTickAngles() const {
  std::uint32_t major = gauge_.majorDiv, medium = gauge_.mediumDiv;
  if (major == 0 || major > kMaxDivisions || medium < 2 || medium > kMaxDivisions) {
    return {};
  }
  return TicksInMajorDivisions(medium, mediumStep_, 0);
}

std::vector<double> ODial::MinorTickAngles() const {
  std::uint64_t major = gauge_.majorDiv, medium = gauge_.mediumDiv, minor = gauge_.minorDiv;
  if (major == 0 || minor == 0 || major > kMaxDivisions || medium > kMaxDivisions || minor > kMaxDivisions) {
    return {};
  }
  // With medium ticks, the minor ticks run across the whole major division
  // and leave out the medium places.
  bool withMedium = medium >= 2;
  // With 5 medium and 2 minor divisions there are 10 steps per major one; every second is a medium
  // place, which leaves 1, 3, 5, 7 and 9.
  std::uint64_t perMajor = withMedium ? medium * minor : minor;
  if (major * perMajor > kMaxMinorTicks) {
    return {};
  }
  return TicksInMajorDivisions(perMajor, minorStep_, withMedium ? minor : 0);
}

std::vector<ScaleLabel> ODial::ScaleLabels() const {
  std::vector<ScaleLabel> labels;
  std::uint32_t count = gauge_.numberDiv;
  if (count == 0 || count > kMaxNumberDivisions) {
    return labels;
  }
  // Signed 32-bit label arithmetic, computed wide so that no step overflows.
  auto span = static_cast<std::int32_t>(static_cast<std::int64_t>(gauge_.upperLimit) - gauge_.lowerLimit);
  // Whole-number division here and by the multiplier below: 0 to 8000 with 8 numbers and
  // multiplier 1000 steps by 1000 and yields the labels 0 to 8.
  std::int32_t step = span / static_cast<std::int32_t>(count);
  std::int64_t multiplier = gauge_.multiplier == 0 ? 1 : gauge_.multiplier;
  double a = startAngle_;
  for (std::uint32_t i = 0; i <= count; ++i, a += numberStep_) {
    auto value = static_cast<std::int32_t>(gauge_.lowerLimit + static_cast<std::int64_t>(i) * step);
    labels.push_back({a, std::to_string(value / multiplier)});
  }
  return labels;
}

std::string ODial::CaptionText() const {
  std::string unit = units_.GetUnitName(gauge_.unitIndex);
  std::uint32_t multiplier = gauge_.multiplier == 0 ? 1 : gauge_.multiplier;
  if (multiplier > 1) {
    return unit + " x " + std::to_string(multiplier);
  }
  auto span = static_cast<std::int32_t>(static_cast<std::int64_t>(gauge_.upperLimit) - gauge_.lowerLimit);
  // A division count of 0 divides nothing: one minor division is then the
  // span over the counts that are there.
  std::int64_t minorValue = span;
  // A scale of 0 to 100 with 10 major, 2 medium and 5 minor divisions ends at 1, so the caption
  // reads "100 x 1" and the unit.
  for (std::uint32_t div : {gauge_.majorDiv, gauge_.mediumDiv, gauge_.minorDiv}) {
    if (div != 0) minorValue /= static_cast<std::int64_t>(div);
  }
  char text[128];
  std::snprintf(text, sizeof text, "%ld x %ld %s", static_cast<long>(span), static_cast<long>(minorValue),
                unit.c_str());
  return text;
}

// Finds how far the box's centre must be pulled in from the circle: the length of the ray inside
// the box, from its centre to its edge. With r 90 and a 40 x 20 box straight up, that is 10, so
// the anchor lies at 80.
GdiPoint ODial::TextAnchor(double angle, double factor, int w, int h) const {
  double r = radius * factor;
  int w2 = w / 2, h2 = h / 2;
  // Label angles drop below zero once the scale passes 3 o'clock. The box is symmetric, so the
  // next line folds every quadrant onto the first.
  double a = angle < 0 ? angle + 2 * kPi : angle;
  double phi = a > 3 * kPi / 2 ? 2 * kPi - a : a > kPi ? a - kPi : a > kPi / 2 ? kPi - a : a;
  double inner;
  // True when the ray leaves through the top or bottom edge; otherwise it leaves through a side.
  // At phi 0 the quotient is infinite or NaN, which picks the side.
  if (w2 > h2 / std::tan(phi)) {
    inner = r - h2 / std::sin(phi);
    if (std::fabs(inner) > r) inner = r - h2;
  } else {
    double c = std::cos(phi);
    inner = c == 0 ? r - w2 : r - w2 / c;
  }
  return Polar(angle, inner);
}

double ODial::NeedleFraction(double value) const {
  double span = static_cast<double>(gauge_.upperLimit) - gauge_.lowerLimit;
  if (span == 0 || !std::isfinite(value)) {
    return 0;
  }
  double fraction = (value - gauge_.lowerLimit) / span;
  // On a scale of 0 to 100, 130 wraps to 0.3 and -20 gives -0.2. The strict comparison keeps 100
  // itself at the end of the scale instead of sending it to the start.
  if (value > gauge_.upperLimit) {
    fraction = std::fmod(fraction, 1.0);
  }
  return fraction;
}

std::vector<GdiPoint> ODial::NeedlePolygon(double value) const {
  double a = ValueAngle(NeedleFraction(value));
  // Tip, then two short tail corners at 150 and 210 degrees from it, with the centre between them
  // as a notch.
  return {Polar(a, 0.96 * radius), Polar(a + 2.618, 0.05 * radius), GdiPoint{0, 0},
          Polar(a + 2.618 + 1.047, 0.05 * radius)};
}

void ODial::EnterMapping(GdiPainter& dc) const { dc.setCentredYUp({centreX, centreY}); }

void ODial::DrawTicks(GdiPainter& dc, const std::vector<double>& angles, double inner,
                      const platform::GdiPen& pen) const {
  dc.selectPen(pen);
  for (double a : angles) {
    GdiPoint from = Polar(a, radius * inner);
    GdiPoint to = Polar(a, radius * 0.99);
    dc.moveTo(from.x, from.y);
    dc.lineTo(to.x, to.y);
  }
}

// Painted from back to front: the filled face would cover anything drawn before it.
void ODial::Draw(GdiPainter& dc) const {
  platform::GdiMapping saved = dc.mapping();
  EnterMapping(dc);
  dc.selectBrush(faceBrush_);
  dc.selectPen(rimPen_);
  dc.ellipse(-radius, -radius, radius, radius);
  DrawTicks(dc, MajorTickAngles(), 0.92, majorPen_);
  DrawTicks(dc, MediumTickAngles(), 0.95, mediumPen_);
  DrawTicks(dc, MinorTickAngles(), 0.96, minorPen_);
  dc.selectFont(numberFont);
  dc.setTextColor(textColor);
  dc.setBkColor(backColor);
  for (const ScaleLabel& label : ScaleLabels()) {
    // The numbers stay inside 0.9 of the radius, clear of the major ticks, which begin at 0.92.
    CalcTextRect(dc, label.angle, label.text, 0.9);
  }
  if (showCaption) {
    dc.selectFont(captionFont);
    CalcTextRect(dc, ClockToAngle(captionAngle), CaptionText(), captionPosition);
  }
  dc.setMapping(saved);
}

GdiRect ODial::DrawNeedle(GdiPainter& dc, double value) const { return DrawNeedle(dc, NeedlePolygon(value)); }

GdiRect ODial::DrawNeedle(GdiPainter& dc, const std::vector<GdiPoint>& points) const {
  platform::GdiMapping saved = dc.mapping();
  EnterMapping(dc);
  // Uses whatever pen and brush are selected, so the caller picks the needle's colours.
  dc.polygon(points);
  dc.setMapping(saved);
  return NeedleArea(dc, points);
}

GdiRect ODial::NeedleArea(GdiPainter& dc, const std::vector<GdiPoint>& points) const {
  platform::GdiMapping saved = dc.mapping();
  EnterMapping(dc);
  // Needs at least one point, as the first one seeds the box.
  GdiPoint first = dc.lpToDp(points[0]);
  GdiRect box{first.x, first.y, first.x, first.y};
  for (GdiPoint p : points) {
    GdiPoint d = dc.lpToDp(p);
    box = {std::min(box.left, d.x), std::min(box.top, d.y), std::max(box.right, d.x),
           std::max(box.bottom, d.y)};
  }
  dc.setMapping(saved);
  // Left 13 becomes 11 and then 8, right 50 becomes 52 and then 56; top and bottom get the margin
  // alone.
  box = box.inflated(2, 2);
  box.left = FloorTo8(box.left);
  box.right = CeilTo8(box.right);
  return box;
}

// Draws the text as well as measuring it; the result is empty when nothing could be drawn. The
// anchor is the text's centre, and y must point up, since the top is the larger y.
GdiRect ODial::CalcTextRect(GdiPainter& dc, double angle, const std::string& text, double factor) const {
  QSize size = dc.textExtent(text);
  int w = size.width(), h = size.height();
  GdiPoint anchor = TextAnchor(angle, factor, w, h);
  int left = anchor.x - w / 2, top = anchor.y + h / 2;
  if (!dc.textOut(left, top, text)) {
    return {};
  }
  return dc.lpToDp(GdiRect{left, top, left + 2 * (w / 2), top - 2 * (h / 2)}).inflated(2, 2);
}

// Centres the text on the polar point itself, whereas TextAnchor keeps the box inside the circle.
GdiPoint ODial::TextAtOrigin(double angle, double factor, QSize size) const {
  int w = size.width(), h = size.height();
  return {Trunc(std::cos(angle) * factor * radius) - w / 2, Trunc(std::sin(angle) * factor * radius) + h / 2};
}

GdiRect ODial::TextAtArea(const GdiPainter& dc, double angle, const std::string& text, double factor) const {
  QSize size = dc.textExtent(text);
  GdiPoint o = TextAtOrigin(angle, factor, size);
  int w = size.width(), h = size.height();
  return dc.lpToDp(GdiRect{o.x, o.y, o.x + 2 * (w / 2), o.y - 2 * (h / 2)}).inflated(4, 2);
}

GdiRect ODial::DrawTextAt(GdiPainter& dc, double angle, const std::string& text, double factor) const {
  GdiPoint o = TextAtOrigin(angle, factor, dc.textExtent(text));
  if (!dc.textOut(o.x, o.y, text)) {
    return {};
  }
  // Same text, font and mapping as the drawing above, so an area asked for in advance matches this
  // one.
  return TextAtArea(dc, angle, text, factor);
}

GdiRect ODial::ReadoutFrame(const GdiPainter& dc, double angle, const std::string& text, double factor,
                            const DigitMetrics& m) const {
  // Every character takes one cell, so the frame's width depends on the length of the text and not
  // on its digits.
  int width = m.cellWidth * static_cast<int>(text.size());
  int height = dc.textHeight();
  GdiPoint centre = TextAnchor(angle, factor, width, height);
  int left = centre.x - width / 2, top = centre.y + height / 2;
  return {left, top, left + 2 * (width / 2), top - 2 * (height / 2)};
}

GdiRect ODial::ReadoutArea(const GdiPainter& dc, double angle, const std::string& text, double factor,
                           const DigitMetrics& m) const {
  return dc.lpToDp(ReadoutFrame(dc, angle, text, factor, m)).inflated(2, 2);
}

GdiRect ODial::DrawReadout(GdiPainter& dc, double angle, const std::string& text, double factor,
                           const DigitMetrics& m) const {
  const GdiRect box = ReadoutFrame(dc, angle, text, factor, m);
  const int top = box.top;
  dc.fillRect(box, 0x505050);
  dc.setBkColor(m.backColor);
  dc.setTextColor(m.textColor);
  int x = box.left;
  int glyph = 0;
  // A minus is painted as a filled block and uses width 10. Characters that are neither digit nor
  // minus are centred with the width of the glyph before them.
  for (char c : text) {
    if (c == '-') {
      dc.fillRect(GdiRect{x + 2, top, x + 2 + m.widths[0], box.bottom}, m.backColor);
      glyph = 10;
    } else if (c >= '0' && c <= '9') {
      glyph = c - '0';
    }
    // Centres the glyph in its cell: a width of 8 in a cell of 12 starts 2 in.
    const int cellLeft = x + (m.cellWidth - m.widths[glyph]) / 2;
    // Falls back to plain text when there are no stamps or the stamp could not be drawn.
    if (!m.stamps || !m.stamps->Draw(dc, cellLeft, top, c, m.textColor, m.backColor)) {
      dc.textOut(cellLeft, top, std::string(1, c));
    }
    x += m.cellWidth;
  }
  dc.selectPen({platform::GdiPen::Style::Solid, 3, 0});
  if (m.frames) {
    m.frames->Draw(dc, box);
  } else {
    dc.moveTo(box.left, box.top);
    dc.lineTo(box.right, box.top);
    dc.lineTo(box.right, box.bottom);
    dc.lineTo(box.left, box.bottom);
    dc.lineTo(box.left, box.top);
  }
  // The pen is 3 wide and reaches past the box, which the margin covers. ReadoutArea must use the
  // same margin to agree.
  return dc.lpToDp(box).inflated(2, 2);
}

bool ODial::HitTest(int x, int y) const {
  // The squares are summed in 64 bits to avoid overflow. The rim itself counts as a hit.
  std::int64_t dx = x - centreX, dy = y - centreY;
  return std::sqrt(static_cast<double>(dx * dx + dy * dy)) <= radius;
}

}  // namespace gauges
