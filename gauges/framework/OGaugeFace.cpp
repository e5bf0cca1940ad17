#include "gauges/framework/OGaugeFace.h"

#include <QFile>
#include <QFontMetrics>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "gauges/framework/LogoMetafile.h"
#include "shared/errors/ReportSystemError.h"

namespace gauges {

using platform::COLORREF;
using platform::GdiPainter;
using platform::GdiPen;
using platform::GdiPoint;
using platform::GdiRect;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kFaceGrey = 0x707070;
constexpr COLORREF kWhite = 0xFFFFFF;

// Values are clamped before they become integers: a scale or a value read
// from a file never overflows a conversion.
int ClampTrunc(double v, double limit = 1e9) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -limit, limit));
}

GdiPoint Polar(double angle, double length) {
  return {ClampTrunc(std::cos(angle) * length), ClampTrunc(std::sin(angle) * length)};
}

platform::LogFont Arial(std::int32_t weight = 0) {
  platform::LogFont font;
  font.lfWeight = weight;
  font.setFaceName("Arial");
  return font;
}

// A font of the table: its height in tenths of a point, made into pixels.
QFont PointFont(const platform::LogFont& font, double tenths) {
  return platform::fontFromPixelHeight(font, platform::pixelsFromTenthsOfPoint(ClampTrunc(tenths, 1e6)));
}

platform::LogFont Tahoma600() {
  platform::LogFont font = Arial(600);
  font.setFaceName("Tahoma");
  return font;
}

std::string FormatInt(std::int64_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "%05lld", static_cast<long long>(n));
  return text;
}

}  // namespace

OGaugeFace::OGaugeFace(const GaugeVariant& variant, platform::SoundSink& sounds)
    : variant_(variant),
      gauge_(OGauge::BuiltIn(variant.Units(), variant.emptyFileUpperLimit)),
      mainDial_(variant.Units()),
      subDial_(variant.Units()),
      alarms_(sounds, variant.beepAfterSound) {
  subDial_.SetGauge(OGauge::BuiltIn(variant.Units(), variant.subGaugeUpperLimit, 2));
}

OGaugeFace::~OGaugeFace() { alarms_.Stop(); }

bool OGaugeFace::Init(GdiPainter& dc, const OGauge& gauge) {
  SetGauge(gauge);
  SetBackColour(gaugeColour_);
  mainDial_.captionPosition = 0.7;
  subDial_.captionPosition = 0.4;
  alarms_.Start(overScale_, alarm_);
  areas_.weightDiff = mainDial_.DrawTextAt(dc, kPi / 10, "1234.88", 0.5);
  return true;
}

void OGaugeFace::SetGauge(const OGauge& gauge) {
  gauge_ = gauge;
  mainDial_.SetGauge(gauge);
  const GaugeUnits& units = variant_.Units();
  alarmDisplay_ = units.BaseToUnit(units.UnitToBase(gauge.alarmValue, gauge.unitIndex), gauge.unitIndex);
  alarmRedraw_ = gauge.alarmEnabled != 0;
  rampStart_ = 0.75 * gauge.upperLimit;
  rampStepsPerUnit_ = 64.0 / (gauge.upperLimit - rampStart_);
}

void OGaugeFace::SetValue(double value) {
  double v = variant_.Units().BaseToUnit(value, gauge_.unitIndex);
  current_ = v;
  if (!std::isfinite(v)) {
    return;  // dashes on the read-out; no crossing is judged from it
  }
  if (gauge_.upperLimit > lastFinite_ && v >= gauge_.upperLimit) {
    overScale_.pulse();
  }
  if (gauge_.alarmEnabled != 0 && alarmDisplay_ > lastFinite_ && v >= alarmDisplay_) {
    alarm_.pulse();
  }
  lastFinite_ = v;
}

void OGaugeFace::SetFaceRect(const GdiRect& rect) {
  faceRect_ = rect;
  radius_ = ClampTrunc(0.95 * (rect.width() / 2));
  if (haveFonts_) {
    CreateFonts(numberLogFont_, numberColour_);
  }
}

void OGaugeFace::CreateFonts(const platform::LogFont& numberFont, COLORREF numberColour) {
  double base = ClampTrunc(radius_ * 0.5);
  valueFont_ = PointFont(Arial(), base * readOutScale_);
  maxFont_ = PointFont(Arial(), base * maxScale_);
  titleFont_ = PointFont(Arial(), base * maxScale_ / variant_.captionDivisor);
  diffFont_ = PointFont(Arial(), base * diffScale_);
  unitFont_ = PointFont(Arial(), base * unitScale_);
  subUnitFont_ = PointFont(Arial(), base * subUnitScale_ * subGaugeScale_);
  labelFont_ = PointFont(Tahoma600(), ClampTrunc(radius_ * 0.35) * labelScale_);
  numberFont_ = PointFont(numberFont, base * numberScale_);
  subNumberFont_ = PointFont(numberFont, ClampTrunc(radius_ * 0.4) * subNumberScale_ * subGaugeScale_);
  numberLogFont_ = numberFont;
  haveFonts_ = true;
  valueDigits_ = MeasureDigits(valueFont_);
  valueDigits_.textColor = kWhite;
  valueDigits_.backColor = 0;
  maxDigits_ = MeasureDigits(maxFont_);
  maxDigits_.textColor = 0;
  maxDigits_.backColor = kWhite;
  numberColour_ = numberColour;
  mainDial_.numberFont = numberFont_;
  mainDial_.captionFont = unitFont_;
  subDial_.numberFont = subNumberFont_;
  subDial_.captionFont = subUnitFont_;
  mainDial_.textColor = subDial_.textColor = numberColour;
}

void OGaugeFace::CreateSubFonts(const platform::LogFont& numberFont, COLORREF subNumberColour) {
  double base = ClampTrunc(radius_ * 0.5);
  subNumberFont_ = PointFont(numberFont, ClampTrunc(radius_ * 0.4) * subNumberScale_ * subGaugeScale_);
  subUnitFont_ = PointFont(numberFont, base * subUnitScale_ * subGaugeScale_);
  subDial_.numberFont = subNumberFont_;
  subDial_.captionFont = subUnitFont_;
  subDial_.textColor = subNumberColour;
}

DigitMetrics OGaugeFace::MeasureDigits(const QFont& font) {
  QFontMetrics metrics(font);
  DigitMetrics m;
  int widest = 0;
  const char glyphs[] = "0123456789-";
  for (int i = 0; i < 11; ++i) {
    m.widths[i] = metrics.horizontalAdvance(QChar(glyphs[i]));
    widest = std::max(widest, m.widths[i]);
  }
  m.cellWidth = widest + static_cast<int>(widest * 0.1);
  return m;
}

void OGaugeFace::SetBackColour(COLORREF colour) {
  gaugeColour_ = colour;
  // Inside-frame black pens: the main dial's rim 6 px, ticks 3, 2 and 1 px;
  // the sub dial's rim, major and medium ticks 2 px, minor 1 px.
  GdiPen rim{GdiPen::Style::InsideFrame, 6, 0}, major{GdiPen::Style::InsideFrame, 3, 0};
  GdiPen medium{GdiPen::Style::InsideFrame, 2, 0}, minor{GdiPen::Style::InsideFrame, 1, 0};
  mainDial_.SetColors(rim, major, medium, minor, {false, colour});
  subDial_.SetColors(medium, medium, medium, minor, {false, colour});
  mainDial_.backColor = subDial_.backColor = colour;
}

void OGaugeFace::TakeSubGaugePlacement(const GAUGESTYLE_T& s) {
  subGaugeScale_ = s.subGaugeScale;
  subGaugePosition_ = s.subGaugePosition;
  subGaugeAngle_ = s.subGaugeAngle;
}

void OGaugeFace::TakeCaption(ODial& dial, const GAUGESTYLE_T& s) {
  dial.captionPosition = s.unitPosition;
  dial.captionAngle = s.unitAngle;
  dial.captionScale = s.unitScale;
  dial.showCaption = s.showUnitScale != 0;
}

void OGaugeFace::ApplyStyle(const GAUGESTYLE_T& s, LogoBytes logo, double effectiveLogoScale) {
  TakeSubGaugePlacement(s);
  logoPosition_ = s.logoPosition;
  logoAngle_ = s.logoAngle;
  showLabel_ = s.showLabel;
  labelScale_ = s.labelScale;
  labelPosition_ = s.labelPosition;
  labelAngle_ = s.labelAngle;
  readOutScale_ = s.readOutScale;
  readOutPosition_ = s.readOutPosition;
  readOutAngle_ = s.readOutAngle;
  showMaxTitle_ = s.showMaxTitle;
  maxScale_ = s.maxScale;
  maxPosition_ = s.maxPosition;
  maxAngle_ = s.maxAngle;
  diffScale_ = s.diffScale;
  diffPosition_ = s.diffPosition;
  diffAngle_ = s.diffAngle;
  unitScale_ = s.unitScale;
  TakeCaption(mainDial_, s);
  numberScale_ = s.numberScale;
  mainDial_.numberScale = s.numberScale;
  CreateFonts(s.numberFont, s.numberFontColor);
  subGaugeShown_ = s.showSubGauge != 0;
  logo_ = std::move(logo);
  logoPath_ = s.logoFile;
  logoScale_ = s.logoScale;
  effectiveLogoScale_ = effectiveLogoScale;
  userLabel_ = s.userLabel;
  showUserLabel_ = s.showUserLabel != 0;
  SetBackColour(s.gaugeColor);
}

void OGaugeFace::ApplySubStyle(const GAUGESTYLE_T& s) {
  TakeSubGaugePlacement(s);
  subNumberScale_ = s.numberScale;
  subUnitScale_ = s.unitScale;
  TakeCaption(subDial_, s);
  subDial_.backColor = s.gaugeColor;
  CreateSubFonts(s.numberFont, s.numberFontColor);
}

int OGaugeFace::RampIndex(double value) const {
  if (value >= gauge_.upperLimit) return 63;
  if (value > rampStart_) return std::clamp(ClampTrunc((value - rampStart_) * rampStepsPerUnit_), 0, 63);
  return 0;
}

COLORREF OGaugeFace::RampColour(int index) { return platform::rgb(4 * index, 0, 255 - 4 * index); }

void OGaugeFace::SelectRampColour(GdiPainter& dc, double value) const {
  COLORREF colour = RampColour(std::isfinite(value) ? RampIndex(value) : 0);
  dc.selectPen({GdiPen::Style::InsideFrame, 1, colour});
  dc.selectBrush({false, colour});
}

std::string OGaugeFace::FormatReadout(double value) {
  if (!std::isfinite(value)) {
    return "-----";
  }
  double clamped = std::clamp(value, -2147483648.0, 2147483647.0);
  return FormatInt(static_cast<std::int64_t>(clamped > 0 ? std::trunc(clamped + 0.5) : std::trunc(clamped)));
}

std::string OGaugeFace::FormatRounded(double value) {
  if (!std::isfinite(value)) {
    return "-----";
  }
  return FormatInt(static_cast<std::int64_t>(std::trunc(std::clamp(value, -2147483648.0, 2147483647.0) + 0.5)));
}

void OGaugeFace::SetMaximumDisplayValue(double value) {
  maxDisplay_ = value;
  maximumChanged_ = true;
}

void OGaugeFace::SetMarker(bool shown) {
  markerShown_ = shown;
  if (shown) {
    markerValue_ = current_;
  }
}

const platform::LogoPicture* OGaugeFace::Logo() {
  if (!logoDecoded_ || decodedLogo_ != logo_) {
    logoDecoded_ = true;
    decodedLogo_ = logo_;
    logoPicture_.reset();
    logoUndecodable_ = false;
    QByteArray builtIn;
    if (!logo_) {
      QFile resource(QString::fromStdString(variant_.builtInLogo));
      if (!resource.open(QIODevice::ReadOnly)) {
        return nullptr;  // no built-in logo: nothing to draw, nothing to tell
      }
      builtIn = resource.readAll();
    }
    logoPicture_ = logo_ ? GlobalToMetafile(logo_)
                         : platform::LogoPicture::fromBytes(reinterpret_cast<const std::uint8_t*>(builtIn.constData()),
                                                            static_cast<std::size_t>(builtIn.size()));
    logoUndecodable_ = !logoPicture_;
  }
  return logoPicture_ ? &*logoPicture_ : nullptr;
}

void OGaugeFace::DrawLogo(GdiPainter& dc) {
  const platform::LogoPicture* picture = Logo();
  if (picture == nullptr) {
    if (logoUndecodable_) {
      korvane::ReportSystemError(EINVAL, __FILE__, __LINE__, logoPath_);
    }
    return;
  }
  QSize size = picture->size();
  double w = ClampTrunc(size.width() * effectiveLogoScale_, 1e5);
  double h = ClampTrunc(size.height() * effectiveLogoScale_, 1e5);
  double a = ODial::ClockToAngle(logoAngle_);
  GdiPoint centre = dc.lpToDp(Polar(a, radius_ * logoPosition_));
  picture->draw(dc.qPainter(), QRectF(centre.x - w / 2, centre.y - h / 2, w, h));
}

void OGaugeFace::DrawBackground(GdiPainter& dc) {
  int half = Half();
  dc.setMapModeText();
  dc.fillRect({0, 0, faceRect_.width(), faceRect_.width()}, kFaceGrey);
  dc.setCentredYUp({half, half});
  mainDial_.radius = radius_;
  mainDial_.centreX = mainDial_.centreY = half;
  mainDial_.Draw(dc);
  DrawLogo(dc);
  dc.selectFont(labelFont_);
  if (showLabel_ != 0) {
    mainDial_.CalcTextRect(dc, ODial::ClockToAngle(labelAngle_), showUserLabel_ ? userLabel_ : transducerName_,
                           labelPosition_);
  }
  if (subGaugeShown_) {
    double a = ODial::ClockToAngle(subGaugeAngle_);
    double d = ClampTrunc(radius_ * subGaugePosition_);
    subDial_.radius = ClampTrunc(radius_ * subGaugeScale_) / 2;
    subDial_.centreX = ClampTrunc(std::cos(a) * d + half);
    subDial_.centreY = ClampTrunc(half - std::sin(a) * d);
    subDial_.Draw(dc);
  }
  areas_ = Areas{};
  maximumChanged_ = true;
  alarmRedraw_ = gauge_.alarmEnabled != 0;
}

void OGaugeFace::RestoreBackground(const GdiRect& client, GdiPainter& work, const QImage& face) {
  work.setMapModeText();
  if (areas_.mainNeedle.isEmpty()) {
    work.bitBlt(client, face, {client.left, client.top});
    return;
  }
  work.fillRect(areas_.maxReadout, kWhite);
  work.fillRect(areas_.valueReadout, kWhite);
  auto restore = [&](const GdiRect& area) { work.bitBlt(area, face, {area.left, area.top}); };
  // Captions are drawn transparent: drawn again over themselves they would
  // darken, and the difference caption moves with its text's width.
  restore(areas_.maxTitle);
  restore(areas_.diffTitle);
  if (!areas_.maxMarker.isEmpty() && maximumChanged_) restore(areas_.maxMarker);
  if (!areas_.alarmMarker.isEmpty() && alarmRedraw_) restore(areas_.alarmMarker);
  const GdiRect& main = areas_.mainNeedle;
  const GdiRect& sub = areas_.subNeedle;
  bool subInsideMain = main.contains({sub.left, sub.top}) && main.contains({sub.right - 1, sub.bottom - 1});
  if (subGaugeShown_ && !subInsideMain) restore(sub);
  restore(main);
}

OGaugeFace::Triangle OGaugeFace::Marker(GdiPainter& dc, double fraction, double up, double down) const {
  double a = mainDial_.ValueAngle(fraction);
  double rim = Half();
  Triangle t;
  t.points = {Polar(a, radius_), Polar(a + up, rim), Polar(a - down, rim)};
  dc.polygon(t.points);
  GdiPoint first = dc.lpToDp(t.points[0]);
  GdiRect box{first.x, first.y, first.x, first.y};
  for (GdiPoint p : t.points) {
    GdiPoint d = dc.lpToDp(p);
    box = {std::min(box.left, d.x), std::min(box.top, d.y), std::max(box.right, d.x), std::max(box.bottom, d.y)};
  }
  t.area = box.inflated(2, 2);
  return t;
}

GdiRect OGaugeFace::DrawTitle(GdiPainter& dc, const GdiRect& under, const std::string& title) {
  dc.selectFont(titleFont_);
  dc.setBkOpaque(false);
  platform::GdiMapping saved = dc.mapping();
  dc.setMapModeText();
  QSize size = dc.textExtent(title);
  int centre = (under.left + under.right) / 2;
  GdiRect box{centre - size.width() / 2, under.top - size.height(), 0, under.top};
  box.right = box.left + size.width();
  dc.textOut(box.left, box.top, title);
  dc.setMapping(saved);
  dc.setBkOpaque(true);
  return box;
}

void OGaugeFace::DrawMaximum(GdiPainter& work) {
  work.selectFont(maxFont_);
  double factor = showMaxTitle_ == 0 ? maxPosition_ + 0.1 : maxPosition_ + 0.08 * maxScale_;
  areas_.maxReadout =
      mainDial_.DrawReadout(work, ODial::ClockToAngle(maxAngle_), FormatRounded(maxDisplay_), factor, maxDigits_);
  if (showMaxTitle_ != 0) {
    areas_.maxTitle = DrawTitle(work, areas_.maxReadout.inflated(-2, -2), variant_.maxCaption);
  }
}

void OGaugeFace::DrawDifference(GdiPainter& work) {
  work.selectFont(diffFont_);
  platform::GdiMapping saved = work.mapping();
  work.setMapModeText();
  work.fillRect(areas_.weightDiff, kWhite);
  work.setMapping(saved);
  work.setBkOpaque(true);
  work.setBkColor(kWhite);
  work.setTextColor(0);
  areas_.weightDiff = mainDial_.DrawTextAt(work, ODial::ClockToAngle(diffAngle_),
                                           FormatRounded(current_ - markerValue_), diffPosition_);
  // The caption follows the text's width, so its place is cleaned with it.
  areas_.diffTitle = DrawTitle(work, areas_.weightDiff.inflated(-4, -2), variant_.diffCaption);
}

void OGaugeFace::DrawValues(GdiPainter& work) {
  int half = Half();
  work.setCentredYUp({half, half});
  SelectRampColour(work, current_);
  areas_.mainNeedle = mainDial_.DrawNeedle(work, current_);
  if (maximumChanged_) {
    maximumChanged_ = false;
    alarmRedraw_ = gauge_.alarmEnabled != 0;
    SelectRampColour(work, maxDisplay_);
    areas_.maxMarker = Marker(work, mainDial_.NeedleFraction(maxDisplay_), 0.087266, 0.087264).area;
  }
  if (alarmRedraw_ && gauge_.alarmEnabled != 0) {
    alarmRedraw_ = false;
    work.selectPen({GdiPen::Style::InsideFrame, 1, kYellow});
    work.selectBrush({false, kYellow});
    double span = static_cast<double>(gauge_.upperLimit) - gauge_.lowerLimit;
    double fraction = span == 0 ? 0 : (alarmDisplay_ - gauge_.lowerLimit) / span;
    areas_.alarmMarker = Marker(work, fraction, 0.043633, 0.043633).area;
  }
  work.selectFont(valueFont_);
  work.setBkOpaque(true);
  areas_.valueReadout = mainDial_.DrawReadout(work, ODial::ClockToAngle(readOutAngle_), FormatReadout(current_),
                                              readOutPosition_, valueDigits_);
  DrawMaximum(work);
  if (markerShown_) {
    DrawDifference(work);
  }
  if (subGaugeShown_) {
    SelectRampColour(work, current_);
    areas_.subNeedle = subDial_.DrawNeedle(work, current_);
  }
}

}  // namespace gauges
