/*
 * Converts base-unit values to the gauge's unit and derives the event pulses, the marker
 * difference, the alarm's place on the scale, the ramp index and the read-out text. SetGauge
 * prepares the alarm value and ramp constants that SetValue and RampIndex rely on, so the
 * constructor calls it at once. The units are held by reference and must outlive the reading.
 */
#include "gauges/framework/reading/GaugeReading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gauges {
inline namespace reading {

namespace {

std::string FormatInt(std::int64_t n) {
  char text[32];
  std::snprintf(text, sizeof text, "%05lld", static_cast<long long>(n));
  return text;
}

// The read-outs print 32-bit numbers: larger values show the nearest one.
double ClampToInt32(double value) { return std::clamp(value, -2147483648.0, 2147483647.0); }

}  // namespace

GaugeReading::GaugeReading(const GaugeUnits& units, const OGauge& gauge) : units_(units) { SetGauge(gauge); }

void GaugeReading::SetGauge(const OGauge& gauge) {
  gauge_ = gauge;
  alarmDisplay_ = units_.BaseToUnit(units_.UnitToBase(gauge.alarmValue, gauge.unitIndex), gauge.unitIndex);
  rampStart_ = 0.75 * gauge.upperLimit;
  // An upper limit of 100 starts the ramp at 75 with 64 / 25 = 2.56 steps per unit, so 80 gives
  // 12.8 and index 12.
  rampStepsPerUnit_ = 64.0 / (gauge.upperLimit - rampStart_);
}

void GaugeReading::SetValue(double value) {
  double v = units_.BaseToUnit(value, gauge_.unitIndex);
  current_ = v;
  if (!std::isfinite(v)) {
    return;  // dashes on the read-out; no crossing is judged from it
  }
  // With a limit of 100, the values 90, 100, 105 pulse only at 100. Non-finite values in between
  // leave lastFinite_ alone and cause no second pulse.
  if (gauge_.upperLimit > lastFinite_ && v >= gauge_.upperLimit) {
    overScale_.pulse();
  }
  if (AlarmEnabled() && alarmDisplay_ > lastFinite_ && v >= alarmDisplay_) {
    alarm_.pulse();
  }
  lastFinite_ = v;
}

void GaugeReading::SetMarker(bool shown) {
  markerShown_ = shown;
  if (shown) {
    markerValue_ = current_;
  }
}

double GaugeReading::AlarmFraction() const {
  double span = static_cast<double>(gauge_.upperLimit) - gauge_.lowerLimit;
  return span == 0 ? 0 : (alarmDisplay_ - gauge_.lowerLimit) / span;
}

int GaugeReading::RampIndex(double value) const {
  if (value >= gauge_.upperLimit) return 63;
  if (value > rampStart_) {
    double steps = (value - rampStart_) * rampStepsPerUnit_;
    return std::isfinite(steps) ? static_cast<int>(std::clamp(steps, 0.0, 63.0)) : 0;
  }
  return 0;
}

std::string GaugeReading::FormatReadout(double value) {
  if (!std::isfinite(value)) {
    return "-----";
  }
  double clamped = ClampToInt32(value);
  // 2.5 prints as 00003, while -2.7 prints as -0002.
  return FormatInt(static_cast<std::int64_t>(clamped > 0 ? std::trunc(clamped + 0.5) : std::trunc(clamped)));
}

std::string GaugeReading::FormatRounded(double value) {
  if (!std::isfinite(value)) {
    return "-----";
  }
  // Negative values differ from FormatReadout: -2.2 becomes trunc(-1.7) and prints as -0001.
  return FormatInt(static_cast<std::int64_t>(std::trunc(ClampToInt32(value) + 0.5)));
}

}  // namespace reading
}  // namespace gauges
