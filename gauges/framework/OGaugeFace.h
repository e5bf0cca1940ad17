#pragma once
// Paints one round gauge: a static background (grey square, main dial with
// ticks, numbers and caption, logo, label, optional sub dial) rendered once
// into an image, and the moving parts drawn on each tick (main and sub
// needles in a blue-to-red ramp, the maximum and alarm markers, the value
// read-out, the maximum read-out with its caption, the difference read-out).
// A tick restores and draws only the parts that change and those sharing a
// place with them (TickParts.h); GaugeCanvas holds the two images and runs
// the steps.
//
// What is shown comes from the face's reading (GaugeReading: values in the
// gauge's unit, the alarm crossings and their events). The alarm player
// that listens to those events belongs to whoever owns the face, and is
// stopped before the face goes.

#include <QFont>
#include <QRegion>
#include <algorithm>
#include <string>

#include "gauges/framework/LogoCache.h"
#include "gauges/framework/ODial.h"
#include "gauges/framework/TickParts.h"
#include "gauges/framework/reading/GaugeReading.h"
#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "gauges/framework/records/GaugeVariant.h"
#include "gauges/framework/records/OGauge.h"
#include "platform/files/LogFont.h"
#include "platform/gui/GdiPainter.h"

namespace gauges {

class OGaugeFace {
 public:
  struct Areas {
    platform::GdiRect mainNeedle, subNeedle, maxMarker, maxReadout, valueReadout, alarmMarker, weightDiff;
    platform::GdiRect maxTitle, diffTitle;  // the captions over the two read-outs
  };

  explicit OGaugeFace(const GaugeVariant& variant);
  OGaugeFace(const OGaugeFace&) = delete;
  OGaugeFace& operator=(const OGaugeFace&) = delete;

  // Takes the gauge, gives the dials their pens and brush and records the
  // first difference area (drawn on `dc`).
  bool Init(platform::GdiPainter& dc, const OGauge& gauge);
  void SetGauge(const OGauge& gauge);
  // A new value in the program's base unit.
  void SetValue(double value) { reading_.SetValue(value); }
  void SetFaceRect(const platform::GdiRect& rect);
  void CreateFonts(const platform::LogFont& numberFont, platform::COLORREF numberColour);
  void CreateSubFonts(const platform::LogFont& numberFont, platform::COLORREF subNumberColour);
  static DigitMetrics MeasureDigits(const QFont& font);
  void SetUserLabel(const std::string& label) { style_.userLabel = label; }
  void SetShowUserLabel(bool show) { style_.showUserLabel = show ? 1 : 0; }
  void SetTransducerName(const std::string& name) { transducerName_ = name; }
  void SetBackColour(platform::COLORREF colour);
  // The main style is kept as given; the sub style gives the sub dial's
  // placement, scales, caption, colour and fonts.
  void ApplyStyle(const GAUGESTYLE_T& style, LogoBytes logo, double effectiveLogoScale);
  void ApplySubStyle(const GAUGESTYLE_T& style);
  void SetEffectiveLogoScale(double scale) { effectiveLogoScale_ = scale; }
  double LogoScale() const { return style_.logoScale; }

  // The painting steps: the background once, then a tick per frame that
  // restores the changing parts' areas from `face` and draws them; it
  // LastChange tells the pixels it may have changed, PendingChange those
  // of the next tick without drawing (`dc` only measures).
  void DrawBackground(platform::GdiPainter& dc);
  void PaintTick(const platform::GdiRect& client, platform::GdiPainter& work, const QImage& face);
  QRegion LastChange() const;
  QRegion PendingChange(const platform::GdiRect& client, platform::GdiPainter& dc) const;
  // The next tick restores and draws every part, as after a change of style.
  void RedrawAllParts() { lastTickValid_ = false; }
  void DrawLogo(platform::GdiPainter& dc);

  // What the window sets.
  void SetMaximumDisplayValue(double value);
  void SetMarker(bool shown) { reading_.SetMarker(shown); }
  void SetSubGaugeShown(bool shown) { subGaugeShown_ = shown; }

  static platform::COLORREF RampColour(int index);
  void SelectRampColour(platform::GdiPainter& dc, double value) const;

  GaugeReading& Reading() { return reading_; }
  const GaugeReading& Reading() const { return reading_; }
  const Areas& GetAreas() const { return areas_; }
  int Radius() const { return radius_; }
  ODial& MainDial() {
    lastTickValid_ = false;
    return mainDial_;
  }
  ODial& SubDial() {
    lastTickValid_ = false;
    return subDial_;
  }
  const QFont& ValueFont() const { return fonts_.value; }
  const QFont& LabelFont() const { return fonts_.label; }

 private:
  static constexpr platform::COLORREF kYellow = 0x00FFFF;
  static constexpr platform::COLORREF kWhite = 0xFFFFFF;
  struct Triangle {
    std::vector<platform::GdiPoint> points;
    platform::GdiRect area;
  };
  // Where the sub dial sits and how its numbers and caption are scaled;
  // the style applied last gives the placement.
  struct SubGauge {
    double scale = 0.55, position = 0.5;
    float angle = 9.0f;
    double numberScale = 1.5, unitScale = 1.0;
  };
  struct Fonts {
    QFont value, max, title, diff, unit, subUnit, label, number, subNumber;
  };
  void TakeSubGaugePlacement(const GAUGESTYLE_T& s);
  static void TakeCaption(ODial& dial, const GAUGESTYLE_T& s);
  Triangle MarkerShape(const platform::GdiPainter& dc, double fraction, double halfAngleUp,
                       double halfAngleDown) const;
  Triangle Marker(platform::GdiPainter& dc, double fraction, double halfAngleUp, double halfAngleDown) const;
  // A caption's box, centred over `under`, of the caption's size in the title font.
  static platform::GdiRect TitleArea(const platform::GdiRect& under, QSize size);
  platform::GdiRect DrawTitle(platform::GdiPainter& dc, const platform::GdiRect& under,
                              const std::string& title, QSize size);
  void DrawLabel(platform::GdiPainter& dc);
  void DrawSubDial(platform::GdiPainter& dc);
  // The tick's steps (OGaugeFaceTick.cpp): what each part would restore and
  // draw, then the restoring and drawing of the parts in `run`.
  TickPlan PlanTick(platform::GdiPainter& dc) const;
  void PlanMarkers(platform::GdiPainter& dc, TickPlan& plan) const;
  void PlanReadouts(platform::GdiPainter& dc, TickPlan& plan) const;
  bool SubInsideMain() const;
  PartSet PartsToRun(const TickPlan& now) const;
  // The pixels the parts in `run` may change: their places on this tick and the last.
  QRegion ChangeOf(const TickPlan& now, const PartSet& run) const;
  void RestoreParts(platform::GdiPainter& work, const QImage& face, const PartSet& run);
  void DrawParts(platform::GdiPainter& work, const PartSet& run);
  void DrawMarkers(platform::GdiPainter& work, bool maximum, bool alarm);
  void DrawMaximum(platform::GdiPainter& work);
  void DrawDifference(platform::GdiPainter& work);
  platform::COLORREF RampColourOf(double value) const;
  double MaxReadoutFactor() const;
  // The face is the circle of the client's shorter side about the client's
  // centre (a window manager may give the window another shape than asked).
  int Half() const { return std::min(faceRect_.width(), faceRect_.height()) / 2; }
  platform::GdiPoint Centre() const { return {faceRect_.width() / 2, faceRect_.height() / 2}; }

  const GaugeVariant& variant_;
  GaugeReading reading_;
  GAUGESTYLE_T style_;  // the main style as applied
  SubGauge sub_;
  LogoCache logo_;
  std::string transducerName_;
  double effectiveLogoScale_ = 1.0;
  platform::GdiRect faceRect_;
  int radius_ = 0;
  Areas areas_;
  Fonts fonts_;
  bool haveFonts_ = false;
  DigitMetrics valueDigits_, maxDigits_;
  QSize maxTitleSize_, diffTitleSize_;  // the captions in the title font
  bool maximumChanged_ = false;
  bool alarmRedraw_ = false;
  bool subGaugeShown_ = true;
  // What the last tick restored and drew; not valid after a full frame or
  // a change of style, size or dials (every part is then drawn).
  TickPlan lastTick_;
  bool lastTickValid_ = false;
  struct Change {
    platform::GdiRect client;
    bool whole = false;
    TickPlan before;  // the tick before the last
    PartSet run;
  } lastChange_;
  ODial mainDial_;
  ODial subDial_;
};

}  // namespace gauges
