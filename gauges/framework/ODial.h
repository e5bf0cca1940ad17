#pragma once
// The scale of one round dial and what is placed on it: rim, ticks, scale
// numbers, unit caption, needle, framed digital read-outs and text at a
// polar position. Angles are radians, counter-clockwise from the positive x
// axis with y up; a negative step turns clockwise. Placements on the face
// are clock positions in hours, turned into angles by ClockToAngle.
//
// The geometry is computed by pure functions (tick angles, labels, caption,
// text anchor, needle polygon) that Draw and DrawNeedle only paint.

#include <QFont>
#include <memory>
#include <string>
#include <vector>

#include "gauges/framework/DigitStamps.h"
#include "gauges/framework/FrameStamps.h"
#include "gauges/framework/records/GaugeUnits.h"
#include "gauges/framework/records/OGauge.h"
#include "platform/gui/GdiPainter.h"

namespace gauges {

// The glyph table of a read-out: widths of "0" to "9" and "-", the cell
// width, the text colour and the background colour.
struct DigitMetrics {
  int widths[11] = {};
  // The drawn characters, kept between ticks (none: each is drawn as text).
  std::shared_ptr<DigitStamps> stamps;
  // The frames drawn, kept by size (none: the lines are stroked each time).
  std::shared_ptr<FrameStamps> frames;
  int cellWidth = 0;
  platform::COLORREF textColor = 0xFFFFFF;
  platform::COLORREF backColor = 0;
};

struct ScaleLabel {
  double angle = 0;
  std::string text;
};

class ODial {
 public:
  explicit ODial(const GaugeUnits& units);

  static float ClockToAngle(float hours);

  void SetGauge(const OGauge& gauge);
  const OGauge& Gauge() const { return gauge_; }
  void SetColors(const platform::GdiPen& rim, const platform::GdiPen& major, const platform::GdiPen& medium,
                 const platform::GdiPen& minor, const platform::GdiBrush& face);

  // Geometry.
  double StartAngle() const { return startAngle_; }
  double Sweep() const { return sweep_; }
  std::vector<double> MajorTickAngles() const;
  std::vector<double> MediumTickAngles() const;
  std::vector<double> MinorTickAngles() const;
  std::vector<ScaleLabel> ScaleLabels() const;
  std::string CaptionText() const;
  // Where a box of w x h centred on the ray at `angle` touches the circle of
  // radius radius x factor from inside (logical, y up).
  platform::GdiPoint TextAnchor(double angle, double factor, int w, int h) const;
  // Needle fraction of a value: wraps above the upper limit, unlimited below,
  // 0 for equal limits or a value that is not a number.
  double NeedleFraction(double value) const;
  double ValueAngle(double fraction) const { return startAngle_ - fraction * sweep_; }
  std::vector<platform::GdiPoint> NeedlePolygon(double value) const;

  // Drawing. Draw and DrawNeedle enter the dial's own mapping and restore
  // the previous one; the text functions draw in the current mapping.
  void Draw(platform::GdiPainter& dc) const;
  platform::GdiRect DrawNeedle(platform::GdiPainter& dc, double value) const;
  platform::GdiRect DrawNeedle(platform::GdiPainter& dc, const std::vector<platform::GdiPoint>& points) const;
  // The device pixels a needle of these points may touch, widened to 8-pixel columns.
  platform::GdiRect NeedleArea(platform::GdiPainter& dc, const std::vector<platform::GdiPoint>& points) const;
  platform::GdiRect CalcTextRect(platform::GdiPainter& dc, double angle, const std::string& text,
                                 double factor) const;
  platform::GdiRect DrawTextAt(platform::GdiPainter& dc, double angle, const std::string& text,
                               double factor) const;
  platform::GdiRect DrawReadout(platform::GdiPainter& dc, double angle, const std::string& text,
                                double factor, const DigitMetrics& metrics) const;
  // The device areas DrawTextAt and DrawReadout would return, without drawing.
  platform::GdiRect TextAtArea(const platform::GdiPainter& dc, double angle, const std::string& text,
                               double factor) const;
  platform::GdiRect ReadoutArea(const platform::GdiPainter& dc, double angle, const std::string& text,
                                double factor, const DigitMetrics& metrics) const;
  bool HitTest(int x, int y) const;

  // Set by the face.
  bool showCaption = true;
  int radius = 0;
  int centreX = 0, centreY = 0;
  double captionPosition = 0.7;
  double captionScale = 1.0;
  float captionAngle = 6.0f;
  double numberScale = 1.5;
  platform::COLORREF backColor = 0xFFFFFF;
  platform::COLORREF textColor = 0;
  QFont captionFont;
  QFont numberFont;

  // Tick division counts above this, or more minor ticks than that, draw no
  // ticks of their kind (finer ticks than one in a tenth of a degree cannot
  // be seen).
  static constexpr std::uint32_t kMaxDivisions = 360;
  static constexpr std::size_t kMaxMinorTicks = 3600;
  // The tick caps leave the numbers alone: any number count up to one number
  // per tenth of a degree is drawn.
  static constexpr std::uint32_t kMaxNumberDivisions = 3600;

 private:
  // Within each major division, the k-th of `perMajor` steps for k = 1 ..
  // perMajor - 1, accumulated step by step, except every `skipEvery`-th.
  std::vector<double> TicksInMajorDivisions(std::uint64_t perMajor, double step,
                                            std::uint64_t skipEvery) const;
  void EnterMapping(platform::GdiPainter& dc) const;
  // The logical top-left corner of DrawTextAt's text.
  platform::GdiPoint TextAtOrigin(double angle, double factor, QSize size) const;
  // The logical frame of a read-out (text mapping: y down).
  platform::GdiRect ReadoutFrame(const platform::GdiPainter& dc, double angle, const std::string& text,
                                 double factor, const DigitMetrics& m) const;
  void DrawTicks(platform::GdiPainter& dc, const std::vector<double>& angles, double inner,
                 const platform::GdiPen& pen) const;

  const GaugeUnits& units_;
  OGauge gauge_;
  double startAngle_ = 0, sweep_ = 0;
  double majorStep_ = 0, mediumStep_ = 0, minorStep_ = 0, numberStep_ = 0;
  platform::GdiPen rimPen_, majorPen_, mediumPen_, minorPen_;
  platform::GdiBrush faceBrush_;
};

}  // namespace gauges
