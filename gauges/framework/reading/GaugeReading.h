#pragma once
// What one round gauge reads, apart from how it is drawn: the gauge shown,
// the value in the gauge's unit, the maximum, the difference marker and the
// alarm value. An upward crossing of the upper limit or of the armed alarm
// value pulses the over-scale or the alarm event; the alarm player
// (OAlarms), owned by whoever owns the reading, turns the pulses into sounds.

#include <string>

#include "gauges/framework/records/GaugeUnits.h"
#include "gauges/framework/records/OGauge.h"
#include "platform/threads/Event.h"

namespace gauges {
inline namespace reading {

class GaugeReading {
 public:
  GaugeReading(const GaugeUnits& units, const OGauge& gauge);
  GaugeReading(const GaugeReading&) = delete;
  GaugeReading& operator=(const GaugeReading&) = delete;

  // Takes the gauge: its alarm value in its own unit and the colour ramp.
  void SetGauge(const OGauge& gauge);
  const OGauge& Gauge() const { return gauge_; }
  // A new value in the program's base unit.
  void SetValue(double value);
  void SetMaximumDisplayValue(double value) { maxDisplay_ = value; }
  // Showing the marker remembers the current value; the difference is taken from it.
  void SetMarker(bool shown);

  // In the gauge's unit.
  double CurrentDisplayValue() const { return current_; }
  double MaximumDisplayValue() const { return maxDisplay_; }
  double AlarmDisplayValue() const { return alarmDisplay_; }
  double Difference() const { return current_ - markerValue_; }
  bool MarkerShown() const { return markerShown_; }
  bool AlarmEnabled() const { return gauge_.alarmEnabled != 0; }
  // Where the alarm value lies on the scale, without wrapping; 0 for equal limits.
  double AlarmFraction() const;

  // Ramp colour index 0 (blue) to 63 (nearly red) of a value in the gauge's unit.
  int RampIndex(double value) const;
  // "%05d" of a value rounded half up when positive, truncated otherwise;
  // dashes for a value that is not a number.
  static std::string FormatReadout(double value);
  // "%05d" of trunc(value + 0.5).
  static std::string FormatRounded(double value);

  platform::Event& OverScaleEvent() { return overScale_; }
  platform::Event& AlarmEvent() { return alarm_; }

 private:
  const GaugeUnits& units_;
  OGauge gauge_;
  double rampStart_ = 0;
  double rampStepsPerUnit_ = 0;
  double alarmDisplay_ = 0;
  double current_ = 0;
  double lastFinite_ = 0;
  double maxDisplay_ = 0;
  bool markerShown_ = false;
  double markerValue_ = 0;
  platform::Event overScale_;
  platform::Event alarm_;
};

}  // namespace reading
}  // namespace gauges
