/*
 * Sets up fonts, colours and dial settings, paints the static background and supplies the drawing
 * pieces a tick reuses. Font sizes derive from radius_, so SetFaceRect rebuilds the fonts, and
 * DrawBackground hands the dials their centre and radius before they draw. Drawing a moving part
 * records its box in areas_, which later ticks use to clean that place. Polar points need the
 * painter's centred, y-up mapping, while the boxes in areas_ are device pixels, so the code
 * switches mapping between them.
 */
#include "gauges/framework/OGaugeFace.h"

#include <QFontMetrics>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <numbers>

#include "gauges/framework/FaceFonts.h"
#include "platform/gui/GdiLogFont.h"
#include "platform/text/Windows1252.h"
#include "shared/errors/ReportSystemError.h"

namespace gauges {

using platform::COLORREF;
using platform::GdiPainter;
using platform::GdiPen;
using platform::GdiPoint;
using platform::GdiRect;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr COLORREF kFaceGrey = 0x707070;

// Values are clamped before they become integers: a scale or a value read
// from a file never overflows a conversion.
int ClampTrunc(double v, double limit = 1e9) {
  // NaN and infinity both give 0, not the limit; a NaN would pass std::clamp unchanged and make
  // the cast undefined.
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -limit, limit));
}

// Takes radians, counterclockwise from the x axis, and gives an offset from the dial's centre with
// y upwards: Polar(kPi / 2, 100) is {0, 100}.
GdiPoint Polar(double angle, double length) {
  return {ClampTrunc(std::cos(angle) * length), ClampTrunc(std::sin(angle) * length)};
}

}  // namespace

// variant_ is a reference, so the variant must outlive the face. The sub dial gets its own
// built-in gauge here, and SetGauge leaves it alone.
OGaugeFace::OGaugeFace(const GaugeVariant& variant)
    : variant_(variant),
      reading_(variant.Units(), OGauge::BuiltIn(variant.Units(), variant.emptyFileUpperLimit)),
      logo_(variant.builtInLogo),
      mainDial_(variant.Units()),
      subDial_(variant.Units()) {
  style_.logoScale = 1.0;
  subDial_.SetGauge(OGauge::BuiltIn(variant.Units(), variant.subGaugeUpperLimit, 2));
}

bool OGaugeFace::Init(GdiPainter& dc, const OGauge& gauge) {
  SetGauge(gauge);
  SetBackColour(style_.gaugeColor);
  mainDial_.captionPosition = 0.7;
  subDial_.captionPosition = 0.4;
  areas_.weightDiff = mainDial_.DrawTextAt(dc, kPi / 10, "1234.88", 0.5);
  return true;
}

void OGaugeFace::SetGauge(const OGauge& gauge) {
  lastTickValid_ = false;
  reading_.SetGauge(gauge);
  mainDial_.SetGauge(gauge);
  alarmRedraw_ = reading_.AlarmEnabled();
}

void OGaugeFace::SetFaceRect(const GdiRect& rect) {
  lastTickValid_ = false;
  faceRect_ = rect;
  // Half the side in whole pixels, as the Windows gauge takes it.
  radius_ = ClampTrunc(0.95 * Half());
  // A 400 by 300 rectangle has Half() 150 and radius_ 142 (142.5 truncated). Font sizes follow the
  // radius, but until CreateFonts has run once there is no chosen number font to rebuild from.
  if (haveFonts_) {
    CreateFonts(style_.numberFont, style_.numberFontColor);
  }
}

// Also overwrites the sub dial's fonts and text colour, so a sub style must be applied after the
// main one.
void OGaugeFace::CreateFonts(const platform::LogFont& numberFont, COLORREF numberColour) {
  lastTickValid_ = false;
  double base = ClampTrunc(radius_ * 0.5);
  fonts_.value = PointFont(Arial(), base * style_.readOutScale);
  fonts_.max = PointFont(Arial(), base * style_.maxScale);
  fonts_.title = PointFont(Arial(), base * style_.maxScale / variant_.captionDivisor);
  fonts_.diff = PointFont(Arial(), base * style_.diffScale);
  fonts_.unit = PointFont(Arial(), base * style_.unitScale);
  fonts_.subUnit = PointFont(Arial(), base * sub_.unitScale * sub_.scale);
  fonts_.label = PointFont(Tahoma600(), ClampTrunc(radius_ * 0.35) * style_.labelScale);
  fonts_.number = PointFont(numberFont, base * style_.numberScale);
  // With radius_ 142 and the default SubGauge scales, 56.8 truncates to 56, and 56 * 1.5 * 0.55
  // gives 46.2.
  fonts_.subNumber = PointFont(numberFont, ClampTrunc(radius_ * 0.4) * sub_.numberScale * sub_.scale);
  style_.numberFont = numberFont;
  style_.numberFontColor = numberColour;
  haveFonts_ = true;
  valueDigits_ = MeasureDigits(fonts_.value);
  valueDigits_.textColor = kWhite;
  valueDigits_.backColor = 0;
  maxDigits_ = MeasureDigits(fonts_.max);
  // TitleArea uses these sizes both when planning and when drawing, which keeps the two caption
  // boxes equal.
  const QFontMetrics title(fonts_.title);
  maxTitleSize_ = {title.horizontalAdvance(platform::fromWindows1252(variant_.maxCaption)), title.height()};
  diffTitleSize_ = {title.horizontalAdvance(platform::fromWindows1252(variant_.diffCaption)), title.height()};
  maxDigits_.textColor = 0;
  maxDigits_.backColor = kWhite;
  mainDial_.numberFont = fonts_.number;
  mainDial_.captionFont = fonts_.unit;
  subDial_.numberFont = fonts_.subNumber;
  subDial_.captionFont = fonts_.subUnit;
  mainDial_.textColor = subDial_.textColor = numberColour;
}

void OGaugeFace::CreateSubFonts(const platform::LogFont& numberFont, COLORREF subNumberColour) {
  lastTickValid_ = false;
  double base = ClampTrunc(radius_ * 0.5);
  fonts_.subNumber = PointFont(numberFont, ClampTrunc(radius_ * 0.4) * sub_.numberScale * sub_.scale);
  fonts_.subUnit = PointFont(numberFont, base * sub_.unitScale * sub_.scale);
  subDial_.numberFont = fonts_.subNumber;
  subDial_.captionFont = fonts_.subUnit;
  subDial_.textColor = subNumberColour;
}

DigitMetrics OGaugeFace::MeasureDigits(const QFont& font) {
  QFontMetrics metrics(font);
  DigitMetrics m;
  int widest = 0;
  // Index 10 is the minus sign; the loop stops at 11 to leave out the string's closing zero.
  const char glyphs[] = "0123456789-";
  for (int i = 0; i < 11; ++i) {
    m.widths[i] = metrics.horizontalAdvance(QChar(glyphs[i]));
    widest = std::max(widest, m.widths[i]);
  }
  // A tenth of the widest glyph is added as spacing, truncated: 25 px gives a 27 px cell, 9 px
  // stays 9.
  m.cellWidth = widest + static_cast<int>(widest * 0.1);
  m.stamps = std::make_shared<DigitStamps>();
  m.frames = std::make_shared<FrameStamps>();
  return m;
}

void OGaugeFace::SetBackColour(COLORREF colour) {
  lastTickValid_ = false;
  style_.gaugeColor = colour;
  // Inside-frame black pens: the main dial's rim 6 px, ticks 3, 2 and 1 px;
  // the sub dial's rim, major and medium ticks 2 px, minor 1 px.
  GdiPen rim{GdiPen::Style::InsideFrame, 6, 0}, major{GdiPen::Style::InsideFrame, 3, 0};
  GdiPen medium{GdiPen::Style::InsideFrame, 2, 0}, minor{GdiPen::Style::InsideFrame, 1, 0};
  mainDial_.SetColors(rim, major, medium, minor, {false, colour});
  subDial_.SetColors(medium, medium, medium, minor, {false, colour});
  mainDial_.backColor = subDial_.backColor = colour;
}

void OGaugeFace::TakeSubGaugePlacement(const GAUGESTYLE_T& s) {
  sub_.scale = s.subGaugeScale;
  sub_.position = s.subGaugePosition;
  sub_.angle = s.subGaugeAngle;
}

void OGaugeFace::TakeCaption(ODial& dial, const GAUGESTYLE_T& s) {
  dial.captionPosition = s.unitPosition;
  dial.captionAngle = s.unitAngle;
  dial.captionScale = s.unitScale;
  dial.showCaption = s.showUnitScale != 0;
}

void OGaugeFace::ApplyStyle(const GAUGESTYLE_T& s, LogoBytes logo, double effectiveLogoScale) {
  lastTickValid_ = false;
  // style_ and the sub-gauge placement come before CreateFonts, which reads its scales from both.
  style_ = s;
  TakeSubGaugePlacement(s);
  TakeCaption(mainDial_, s);
  mainDial_.numberScale = s.numberScale;
  CreateFonts(s.numberFont, s.numberFontColor);
  subGaugeShown_ = s.showSubGauge != 0;
  logo_.SetBytes(std::move(logo));
  effectiveLogoScale_ = effectiveLogoScale;
  SetBackColour(s.gaugeColor);
}

void OGaugeFace::ApplySubStyle(const GAUGESTYLE_T& s) {
  lastTickValid_ = false;
  TakeSubGaugePlacement(s);
  sub_.numberScale = s.numberScale;
  sub_.unitScale = s.unitScale;
  TakeCaption(subDial_, s);
  subDial_.backColor = s.gaugeColor;
  CreateSubFonts(s.numberFont, s.numberFontColor);
}

// Keep index within 0 to 63: 0 gives pure blue, 63 gives (252, 0, 3), and 64 would push red to 256
// and blue to -1.
COLORREF OGaugeFace::RampColour(int index) { return platform::rgb(4 * index, 0, 255 - 4 * index); }

// A NaN or infinite value takes the blue end and never reaches RampIndex. The tick's plan uses
// this same choice, so planned and drawn colours agree.
COLORREF OGaugeFace::RampColourOf(double value) const {
  return RampColour(std::isfinite(value) ? reading_.RampIndex(value) : 0);
}

void OGaugeFace::SelectRampColour(GdiPainter& dc, double value) const {
  COLORREF colour = RampColourOf(value);
  dc.selectPen({GdiPen::Style::InsideFrame, 1, colour});
  dc.selectBrush({false, colour});
}

// The marker is planned and drawn only while maximumChanged_ is set, so a new maximum needs the
// flag as well as the value.
void OGaugeFace::SetMaximumDisplayValue(double value) {
  reading_.SetMaximumDisplayValue(value);
  maximumChanged_ = true;
}

void OGaugeFace::DrawLogo(GdiPainter& dc) {
  const platform::LogoPicture* picture = logo_.Picture();
  if (picture == nullptr) {
    if (logo_.Undecodable()) {
      korvane::ReportSystemError(EINVAL, __FILE__, __LINE__, style_.logoFile);
    }
    return;
  }
  QSize size = picture->size();
  double w = ClampTrunc(size.width() * effectiveLogoScale_, 1e5);
  double h = ClampTrunc(size.height() * effectiveLogoScale_, 1e5);
  double a = ODial::ClockToAngle(style_.logoAngle);
  // The picture is drawn through the QPainter in device pixels, so its centre is converted first;
  // this needs the centred mapping that DrawBackground sets.
  GdiPoint centre = dc.lpToDp(Polar(a, radius_ * style_.logoPosition));
  picture->draw(dc.qPainter(), QRectF(centre.x - w / 2, centre.y - h / 2, w, h));
}

void OGaugeFace::DrawLabel(GdiPainter& dc) {
  dc.selectFont(fonts_.label);
  if (style_.showLabel != 0) {
    const std::string& text = style_.showUserLabel != 0 ? style_.userLabel : transducerName_;
    mainDial_.CalcTextRect(dc, ODial::ClockToAngle(style_.labelAngle), text, style_.labelPosition);
  }
}

void OGaugeFace::DrawSubDial(GdiPainter& dc) {
  const GdiPoint centre = Centre();
  double a = ODial::ClockToAngle(sub_.angle);
  // Device pixels with y downwards, hence the minus for the sine. With centre (200, 150), radius_
  // 142, position 0.5 and an angle of kPi / 2, d is 71 and the sub dial sits at (200, 79).
  double d = ClampTrunc(radius_ * sub_.position);
  subDial_.radius = ClampTrunc(radius_ * sub_.scale) / 2;
  subDial_.centreX = ClampTrunc(std::cos(a) * d + centre.x);
  subDial_.centreY = ClampTrunc(centre.y - std::sin(a) * d);
  subDial_.Draw(dc);
}

void OGaugeFace::DrawBackground(GdiPainter& dc) {
  const GdiPoint centre = Centre();
  dc.setMapModeText();
  dc.fillRect({0, 0, faceRect_.width(), faceRect_.height()}, kFaceGrey);
  dc.setCentredYUp(centre);
  mainDial_.radius = radius_;
  mainDial_.centreX = centre.x;
  mainDial_.centreY = centre.y;
  mainDial_.Draw(dc);
  DrawLogo(dc);
  DrawLabel(dc);
  if (subGaugeShown_) {
    DrawSubDial(dc);
  }
  // An empty mainNeedle box tells PaintTick to copy the whole face. The markers are flagged too,
  // because the new background shows neither.
  areas_ = Areas{};
  maximumChanged_ = true;
  alarmRedraw_ = reading_.AlarmEnabled();
}

// Builds a triangle with its tip on the dial's radius and its base on the outer edge at Half(),
// pointing inwards. It draws nothing, so a plan can ask for the box beforehand.
OGaugeFace::Triangle OGaugeFace::MarkerShape(const GdiPainter& dc, double fraction, double up,
                                             double down) const {
  double a = mainDial_.ValueAngle(fraction);
  double rim = Half();
  Triangle t;
  t.points = {Polar(a, radius_), Polar(a + up, rim), Polar(a - down, rim)};
  GdiPoint first = dc.lpToDp(t.points[0]);
  GdiRect box{first.x, first.y, first.x, first.y};
  for (GdiPoint p : t.points) {
    GdiPoint d = dc.lpToDp(p);
    box = {std::min(box.left, d.x), std::min(box.top, d.y), std::max(box.right, d.x),
           std::max(box.bottom, d.y)};
  }
  t.area = box.inflated(2, 2);
  return t;
}

OGaugeFace::Triangle OGaugeFace::Marker(GdiPainter& dc, double fraction, double up, double down) const {
  Triangle t = MarkerShape(dc, fraction, up, down);
  dc.polygon(t.points);
  return t;
}

// The caption stands on the top edge of under: for under {100, 200, 160, 230} and a 41 by 12
// caption the box is {110, 188, 151, 200}.
GdiRect OGaugeFace::TitleArea(const GdiRect& under, QSize size) {
  int centre = (under.left + under.right) / 2;
  GdiRect box{centre - size.width() / 2, under.top - size.height(), 0, under.top};
  box.right = box.left + size.width();
  return box;
}

GdiRect OGaugeFace::DrawTitle(GdiPainter& dc, const GdiRect& under, const std::string& title, QSize size) {
  dc.selectFont(fonts_.title);
  const GdiRect box = TitleArea(under, size);
  dc.setBkOpaque(false);
  // box is in device pixels, so the text needs the plain mapping; the caller's is put back after.
  // Opaque background mode is set on leaving, whatever it was before.
  platform::GdiMapping saved = dc.mapping();
  dc.setMapModeText();
  dc.textOut(box.left, box.top, title);
  dc.setMapping(saved);
  dc.setBkOpaque(true);
  return box;
}

// DrawMaximum and PlanReadouts share this, so they agree on the place. With maxPosition 0.4 and
// maxScale 1.5 it gives 0.5 without a title and 0.52 with one.
double OGaugeFace::MaxReadoutFactor() const {
  return style_.showMaxTitle == 0 ? style_.maxPosition + 0.1 : style_.maxPosition + 0.08 * style_.maxScale;
}

void OGaugeFace::DrawMaximum(GdiPainter& work) {
  work.selectFont(fonts_.max);
  areas_.maxReadout = mainDial_.DrawReadout(work, ODial::ClockToAngle(style_.maxAngle),
                                            GaugeReading::FormatRounded(reading_.MaximumDisplayValue()),
                                            MaxReadoutFactor(), maxDigits_);
  if (style_.showMaxTitle != 0) {
    areas_.maxTitle = DrawTitle(work, areas_.maxReadout.inflated(-2, -2), variant_.maxCaption, maxTitleSize_);
  }
}

void OGaugeFace::DrawDifference(GdiPainter& work) {
  work.selectFont(fonts_.diff);
  platform::GdiMapping saved = work.mapping();
  work.setMapModeText();
  // weightDiff still holds the last text's box here; clearing it before it is overwritten removes
  // the ends of a wider number.
  work.fillRect(areas_.weightDiff, kWhite);
  work.setMapping(saved);
  work.setBkOpaque(true);
  work.setBkColor(kWhite);
  work.setTextColor(0);
  areas_.weightDiff =
      mainDial_.DrawTextAt(work, ODial::ClockToAngle(style_.diffAngle),
                           GaugeReading::FormatRounded(reading_.Difference()), style_.diffPosition);
  // The caption follows the text's width, so its place is cleaned with it.
  areas_.diffTitle =
      DrawTitle(work, areas_.weightDiff.inflated(-4, -2), variant_.diffCaption, diffTitleSize_);
}

}  // namespace gauges
