// The face's display tick: what each moving part would restore and draw,
// and the restoring and drawing of the parts that must run (TickParts.h).
#include <algorithm>

#include "gauges/framework/OGaugeFace.h"

namespace gauges {

using platform::GdiPainter;
using platform::GdiRect;

namespace {

constexpr double kMaxMarkerUp = 0.087266, kMaxMarkerDown = 0.087264;
constexpr double kAlarmMarkerHalf = 0.043633;

constexpr std::size_t At(Part part) { return static_cast<std::size_t>(part); }

// Copies at most N points, so a longer polygon cannot overrun the array; with a shorter one the
// remaining entries keep their value.
template <std::size_t N>
void TakeShape(const std::vector<platform::GdiPoint>& points, std::array<platform::GdiPoint, N>& shape) {
  std::copy_n(points.begin(), std::min(points.size(), N), shape.begin());
}

void PlanNeedle(GdiPainter& dc, const ODial& dial, double value, platform::COLORREF colour, PartTick& part) {
  const std::vector<platform::GdiPoint> points = dial.NeedlePolygon(value);
  TakeShape(points, part.shape);
  part.colour = colour;
  part.drawn[0] = dial.NeedleArea(dc, points);
  part.draws = true;
}

}  // namespace

// Right and bottom are exclusive, so {110, 110, 150, 150} is tested at (110, 110) and (149, 149).
// When true, restoring the main needle's box cleans the sub needle as well.
bool OGaugeFace::SubInsideMain() const {
  const GdiRect& main = areas_.mainNeedle;
  const GdiRect& sub = areas_.subNeedle;
  return main.contains({sub.left, sub.top}) && main.contains({sub.right - 1, sub.bottom - 1});
}

TickPlan OGaugeFace::PlanTick(GdiPainter& dc) const {
  TickPlan plan;
  const double current = reading_.CurrentDisplayValue();
  // MarkerShape converts its points with the painter's current mapping, so this comes before the
  // planning.
  dc.setCentredYUp(Centre());
  PartTick& needle = plan[At(Part::MainNeedle)];
  needle.restored[0] = areas_.mainNeedle;
  PlanNeedle(dc, mainDial_, current, RampColourOf(current), needle);
  PlanMarkers(dc, plan);
  PlanReadouts(dc, plan);
  if (subGaugeShown_) {
    PartTick& sub = plan[At(Part::SubNeedle)];
    if (!SubInsideMain()) sub.restored[0] = areas_.subNeedle;
    PlanNeedle(dc, subDial_, current, RampColourOf(current), sub);
  }
  return plan;
}

// Reads the same two flags as DrawMarkers but leaves them set, so planning can be repeated before
// a tick is painted.
void OGaugeFace::PlanMarkers(GdiPainter& dc, TickPlan& plan) const {
  PartTick& max = plan[At(Part::MaxMarker)];
  if (maximumChanged_) {
    const double maximum = reading_.MaximumDisplayValue();
    const Triangle t = MarkerShape(dc, mainDial_.NeedleFraction(maximum), kMaxMarkerUp, kMaxMarkerDown);
    max.restored[0] = areas_.maxMarker;
    TakeShape(t.points, max.shape);
    max.colour = RampColourOf(maximum);
    max.drawn[0] = t.area;
    max.draws = true;
  }
  PartTick& alarm = plan[At(Part::AlarmMarker)];
  if (alarmRedraw_) alarm.restored[0] = areas_.alarmMarker;
  // DrawMarkers resets alarmRedraw_ from AlarmEnabled() when the maximum has changed, and this
  // foretells the outcome: with maximumChanged_ true, alarmRedraw_ false and the alarm enabled,
  // the alarm marker is drawn.
  const bool alarmDrawn =
      (maximumChanged_ ? reading_.AlarmEnabled() : alarmRedraw_) && reading_.AlarmEnabled();
  if (alarmDrawn) {
    const Triangle t = MarkerShape(dc, reading_.AlarmFraction(), kAlarmMarkerHalf, kAlarmMarkerHalf);
    TakeShape(t.points, alarm.shape);
    alarm.colour = kYellow;
    alarm.drawn[0] = t.area;
    alarm.draws = true;
  }
}

void OGaugeFace::PlanReadouts(GdiPainter& dc, TickPlan& plan) const {
  PartTick& value = plan[At(Part::ValueReadout)];
  value.restored[0] = areas_.valueReadout;
  value.text = GaugeReading::FormatReadout(reading_.CurrentDisplayValue());
  dc.selectFont(fonts_.value);
  value.drawn[0] = mainDial_.ReadoutArea(dc, ODial::ClockToAngle(style_.readOutAngle), value.text,
                                         style_.readOutPosition, valueDigits_);
  value.draws = true;

  PartTick& max = plan[At(Part::MaxReadout)];
  max.restored = {areas_.maxReadout, areas_.maxTitle};
  max.text = GaugeReading::FormatRounded(reading_.MaximumDisplayValue());
  dc.selectFont(fonts_.max);
  max.drawn[0] = mainDial_.ReadoutArea(dc, ODial::ClockToAngle(style_.maxAngle), max.text, MaxReadoutFactor(),
                                       maxDigits_);
  if (style_.showMaxTitle != 0) max.drawn[1] = TitleArea(max.drawn[0].inflated(-2, -2), maxTitleSize_);
  max.draws = true;

  PartTick& diff = plan[At(Part::Difference)];
  diff.restored[0] = areas_.diffTitle;
  // weightDiff counts as restored because DrawDifference paints it white before writing.
  if (reading_.MarkerShown()) {
    diff.restored[1] = areas_.weightDiff;
    diff.text = GaugeReading::FormatRounded(reading_.Difference());
    dc.selectFont(fonts_.diff);
    diff.drawn[0] =
        mainDial_.TextAtArea(dc, ODial::ClockToAngle(style_.diffAngle), diff.text, style_.diffPosition);
    diff.drawn[1] = TitleArea(diff.drawn[0].inflated(-4, -2), diffTitleSize_);
    diff.draws = true;
  }
}

void OGaugeFace::PaintTick(const GdiRect& client, GdiPainter& work, const QImage& face) {
  lastChange_ = {};
  lastChange_.client = client;
  if (areas_.mainNeedle.isEmpty()) {
    // After a new background: the whole face, then every part.
    work.setMapModeText();
    work.bitBlt(client, face, {client.left, client.top});
    DrawParts(work, PartSet().set());
    // No plan was made on this path, so there is nothing to compare with and the next tick runs
    // every part again.
    lastTickValid_ = false;
    lastChange_.whole = true;
    return;
  }
  // The plan reads areas_ and the marker flags as the last tick left them, so it comes before the
  // steps that change them. All restoring precedes all drawing, since a late restore would wipe a
  // part already drawn.
  TickPlan now = PlanTick(work);
  const PartSet run = PartsToRun(now);
  RestoreParts(work, face, run);
  DrawParts(work, run);
  lastChange_.run = run;
  // The old plan is moved out before lastTick_ is replaced. Without a valid one, the new plan
  // stands in for it, and LastChange then covers just this tick's places.
  lastChange_.before = lastTickValid_ ? std::move(lastTick_) : now;
  lastTick_ = std::move(now);
  lastTickValid_ = true;
}

QRegion OGaugeFace::LastChange() const {
  const QRect client = lastChange_.client.toQRect();
  if (lastChange_.whole) return QRegion(client);
  return PlacesOf(lastChange_.before, lastTick_, lastChange_.run) & client;
}

// Plans as PaintTick does but stores nothing: areas_, the flags and lastTick_ stay as they are. dc
// does end up with another mapping and font.
QRegion OGaugeFace::PendingChange(const GdiRect& client, GdiPainter& dc) const {
  if (areas_.mainNeedle.isEmpty()) return QRegion(client.toQRect());
  const TickPlan now = PlanTick(dc);
  return ChangeOf(now, PartsToRun(now)) & client.toQRect();
}

PartSet OGaugeFace::PartsToRun(const TickPlan& now) const {
  // The gauges:: prefix is needed because the member of the same name hides the free function.
  return lastTickValid_ ? gauges::PartsToRun(lastTick_, now) : PartSet().set();
}

QRegion OGaugeFace::ChangeOf(const TickPlan& now, const PartSet& run) const {
  return PlacesOf(lastTickValid_ ? lastTick_ : now, now, run);
}

void OGaugeFace::RestoreParts(GdiPainter& work, const QImage& face, const PartSet& run) {
  work.setMapModeText();
  auto restore = [&](const GdiRect& area) { work.bitBlt(area, face, {area.left, area.top}); };
  if (run[At(Part::MaxReadout)]) work.fillRect(areas_.maxReadout, kWhite);
  if (run[At(Part::ValueReadout)]) work.fillRect(areas_.valueReadout, kWhite);
  // Captions are drawn transparent: drawn again over themselves they would
  // darken, and the difference caption moves with its text's width.
  if (run[At(Part::MaxReadout)]) restore(areas_.maxTitle);
  if (run[At(Part::Difference)]) restore(areas_.diffTitle);
  // maximumChanged_ and alarmRedraw_ still have their planned values here; DrawMarkers clears them
  // later.
  if (run[At(Part::MaxMarker)] && !areas_.maxMarker.isEmpty() && maximumChanged_) restore(areas_.maxMarker);
  if (run[At(Part::AlarmMarker)] && !areas_.alarmMarker.isEmpty() && alarmRedraw_)
    restore(areas_.alarmMarker);
  if (run[At(Part::SubNeedle)] && subGaugeShown_ && !SubInsideMain()) restore(areas_.subNeedle);
  if (run[At(Part::MainNeedle)]) restore(areas_.mainNeedle);
}

// The flags are spent even when the matching argument is false; the arguments only decide whether
// the shape is drawn.
void OGaugeFace::DrawMarkers(GdiPainter& work, bool maximum, bool alarm) {
  if (maximumChanged_) {
    maximumChanged_ = false;
    // A moved maximum marker may lie over the alarm marker, so the alarm marker is flagged to be
    // drawn after it.
    alarmRedraw_ = reading_.AlarmEnabled();
    if (maximum) {
      double value = reading_.MaximumDisplayValue();
      SelectRampColour(work, value);
      areas_.maxMarker = Marker(work, mainDial_.NeedleFraction(value), kMaxMarkerUp, kMaxMarkerDown).area;
    }
  }
  if (alarmRedraw_ && reading_.AlarmEnabled()) {
    alarmRedraw_ = false;
    if (alarm) {
      work.selectPen({platform::GdiPen::Style::InsideFrame, 1, kYellow});
      work.selectBrush({false, kYellow});
      areas_.alarmMarker = Marker(work, reading_.AlarmFraction(), kAlarmMarkerHalf, kAlarmMarkerHalf).area;
    }
  }
}

// The order of drawing is the stacking order: main needle lowest, then markers and read-outs, the
// sub needle on top. The steps store their new boxes in areas_, from which the next tick restores.
void OGaugeFace::DrawParts(GdiPainter& work, const PartSet& run) {
  double current = reading_.CurrentDisplayValue();
  work.setCentredYUp(Centre());
  if (run[At(Part::MainNeedle)]) {
    SelectRampColour(work, current);
    areas_.mainNeedle = mainDial_.DrawNeedle(work, current);
  }
  DrawMarkers(work, run[At(Part::MaxMarker)], run[At(Part::AlarmMarker)]);
  work.setBkOpaque(true);
  if (run[At(Part::ValueReadout)]) {
    work.selectFont(fonts_.value);
    areas_.valueReadout =
        mainDial_.DrawReadout(work, ODial::ClockToAngle(style_.readOutAngle),
                              GaugeReading::FormatReadout(current), style_.readOutPosition, valueDigits_);
  }
  if (run[At(Part::MaxReadout)]) DrawMaximum(work);
  if (reading_.MarkerShown() && run[At(Part::Difference)]) DrawDifference(work);
  if (subGaugeShown_ && run[At(Part::SubNeedle)]) {
    SelectRampColour(work, current);
    areas_.subNeedle = subDial_.DrawNeedle(work, current);
  }
}

}  // namespace gauges
