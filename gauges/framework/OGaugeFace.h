#pragma once
// Paints one round gauge: a static background (grey square, main dial with
// ticks, numbers and caption, logo, label, optional sub dial) rendered once
// into an image, and the moving parts drawn on each tick (main and sub
// needles in a blue-to-red ramp, the maximum and alarm markers, the value
// read-out, the maximum read-out with its caption, the difference read-out).
// A tick copies back only the areas the moving parts covered before.
//
// New values arrive in the program's base unit and are shown in the gauge's
// unit; an upward crossing of the upper limit or the alarm value pulses the
// over-scale or the alarm event, which the alarm player turns into sounds.

#include <QFont>
#include <optional>
#include <string>

#include "gauges/framework/GAUGESTYLE_T.h"
#include "gauges/framework/GaugeVariant.h"
#include "gauges/framework/OAlarms.h"
#include "gauges/framework/ODial.h"
#include "gauges/framework/OGauge.h"
#include "platform/threads/Event.h"
#include "platform/sound/SoundSink.h"
#include "platform/gui/GdiLogFont.h"
#include "platform/gui/GdiPainter.h"
#include "platform/gui/LogoPicture.h"

namespace gauges {

class OGaugeFace {
 public:
  struct Areas {
    platform::GdiRect mainNeedle, subNeedle, maxMarker, maxReadout, valueReadout, alarmMarker, weightDiff;
    platform::GdiRect maxTitle, diffTitle;  // the captions over the two read-outs
  };

  OGaugeFace(const GaugeVariant& variant, platform::SoundSink& sounds);
  ~OGaugeFace();
  OGaugeFace(const OGaugeFace&) = delete;
  OGaugeFace& operator=(const OGaugeFace&) = delete;

  // Takes the gauge, gives the dials their pens and brush, starts the alarm
  // player and records the first difference area (drawn on `dc`).
  bool Init(platform::GdiPainter& dc, const OGauge& gauge);
  void SetGauge(const OGauge& gauge);
  // A new value in the program's base unit.
  void SetValue(double value);
  void SetFaceRect(const platform::GdiRect& rect);
  void CreateFonts(const platform::LogFont& numberFont, platform::COLORREF numberColour);
  void CreateSubFonts(const platform::LogFont& numberFont, platform::COLORREF subNumberColour);
  static DigitMetrics MeasureDigits(const QFont& font);
  void SetUserLabel(const std::string& label) { userLabel_ = label; }
  void SetShowUserLabel(bool show) { showUserLabel_ = show; }
  void SetTransducerName(const std::string& name) { transducerName_ = name; }
  void SetBackColour(platform::COLORREF colour);
  void ApplyStyle(const GAUGESTYLE_T& style, LogoBytes logo, double effectiveLogoScale);
  void ApplySubStyle(const GAUGESTYLE_T& style);
  void SetEffectiveLogoScale(double scale) { effectiveLogoScale_ = scale; }
  double LogoScale() const { return logoScale_; }

  // The three painting steps.
  void DrawBackground(platform::GdiPainter& dc);
  void RestoreBackground(const platform::GdiRect& client, platform::GdiPainter& work, const QImage& face);
  void DrawValues(platform::GdiPainter& work);
  void DrawLogo(platform::GdiPainter& dc);

  // What the window sets.
  void SetMaximumDisplayValue(double value);
  void SetMarker(bool shown);
  void SetSubGaugeShown(bool shown) { subGaugeShown_ = shown; }

  // Ramp colour index 0 (blue) to 63 (nearly red) of a value in the gauge's unit.
  int RampIndex(double value) const;
  static platform::COLORREF RampColour(int index);
  void SelectRampColour(platform::GdiPainter& dc, double value) const;
  // "%05d" of a value rounded half up when positive, truncated otherwise;
  // dashes for a value that is not a number.
  static std::string FormatReadout(double value);
  // "%05d" of trunc(value + 0.5).
  static std::string FormatRounded(double value);

  const Areas& GetAreas() const { return areas_; }
  double CurrentDisplayValue() const { return current_; }
  int Radius() const { return radius_; }
  ODial& MainDial() { return mainDial_; }
  ODial& SubDial() { return subDial_; }
  const QFont& ValueFont() const { return valueFont_; }
  const QFont& LabelFont() const { return labelFont_; }
  platform::Event& OverScaleEvent() { return overScale_; }
  platform::Event& AlarmEvent() { return alarm_; }

 private:
  struct Triangle {
    std::vector<platform::GdiPoint> points;
    platform::GdiRect area;
  };
  void TakeSubGaugePlacement(const GAUGESTYLE_T& s);
  static void TakeCaption(ODial& dial, const GAUGESTYLE_T& s);
  Triangle Marker(platform::GdiPainter& dc, double fraction, double halfAngleUp, double halfAngleDown) const;
  platform::GdiRect DrawTitle(platform::GdiPainter& dc, const platform::GdiRect& under, const std::string& title);
  void DrawMaximum(platform::GdiPainter& work);
  void DrawDifference(platform::GdiPainter& work);
  const platform::LogoPicture* Logo();
  int Half() const { return faceRect_.width() / 2; }

  const GaugeVariant& variant_;
  std::string userLabel_;
  bool showUserLabel_ = false;
  LogoBytes logo_;
  std::optional<platform::LogoPicture> logoPicture_;
  LogoBytes decodedLogo_;
  bool logoDecoded_ = false;
  bool logoUndecodable_ = false;
  platform::GdiRect faceRect_;
  Areas areas_;
  QFont valueFont_, maxFont_, titleFont_, diffFont_, unitFont_, subUnitFont_, labelFont_, numberFont_,
      subNumberFont_;
  bool haveFonts_ = false;
  platform::LogFont numberLogFont_;
  DigitMetrics valueDigits_, maxDigits_;
  platform::COLORREF numberColour_ = 0;
  platform::COLORREF gaugeColour_ = 0xFFFFFF;
  std::string logoPath_;
  std::string transducerName_;
  double effectiveLogoScale_ = 1.0;
  double logoScale_ = 1.0;
  bool maximumChanged_ = false;
  bool alarmRedraw_ = false;
  bool subGaugeShown_ = true;
  double numberScale_ = 1.5;
  double rampStart_ = 0;
  double rampStepsPerUnit_ = 0;
  double subGaugePosition_ = 0.5, subGaugeScale_ = 0.55;
  float subGaugeAngle_ = 9.0f;
  double subNumberScale_ = 1.5;
  double logoPosition_ = 0.4;
  float logoAngle_ = 12.0f;
  int showLabel_ = 1;
  double labelScale_ = 0.0, labelPosition_ = 0.1;
  float labelAngle_ = 12.0f;
  double readOutScale_ = 3.5, readOutPosition_ = 0.55;
  float readOutAngle_ = 6.0f;
  int showMaxTitle_ = 1;
  double maxScale_ = 2.0, maxPosition_ = 0.1;
  float maxAngle_ = 6.0f;
  double diffScale_ = 1.5, diffPosition_ = 0.5;
  float diffAngle_ = 3.0f;
  double unitScale_ = 1.0;
  double subUnitScale_ = 1.0;
  bool markerShown_ = false;
  double markerValue_ = 0;
  double maxDisplay_ = 0;
  double current_ = 0;
  double lastFinite_ = 0;
  double alarmDisplay_ = 0;
  OGauge gauge_;
  int radius_ = 0;
  ODial mainDial_;
  ODial subDial_;
  platform::Event overScale_;
  platform::Event alarm_;
  OAlarms alarms_;
};

}  // namespace gauges
