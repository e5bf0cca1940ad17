/*
 * Converts raw readings to display units and fits a trace's axis around the converted extremes.
 */
#include "Scrivo/display/GraphScale.h"

#include <algorithm>

namespace scrivo::live {

double ConvertValue(double value, std::uint32_t kind, int unit, double factor, double factor2) {
  if ((kind >= 2 && kind <= 6) || (kind >= 13 && kind <= 18)) return value * factor;
  if (kind >= 7 && kind <= 10) return unit == 1 ? value * 9.0 / 5.0 + 32.0 : value;
  if (kind == 11 || kind == 12) return value * factor * factor2;
  return value;
}

double ConvertValue(double value, const GRAPHINFO_T& trace) {
  return ConvertValue(value, trace.nKind, trace.nUnit, trace.dFactor, trace.dFactor2);
}

int RoundToTen(double value) {
  const int n = static_cast<int>(std::clamp(value, -1e9, 1e9));
  // Division truncates towards zero, so r has the sign of n: -27 gives base -20 and r -7, hence
  // -30.
  const int base = 10 * (n / 10);
  const int r = n - base;
  if (r >= 5) return base + 10;
  if (r <= -5) return base - 10;
  return base;
}

void AutoScale(GRAPHINFO_T& trace) {
  const double hi = ConvertValue(trace.dMaxSeen, trace);
  const double lo = ConvertValue(trace.dMinSeen, trace);
  // A highest value of 47 gives RoundToTen(57), a top of 60. Its margin of 13 is over ten, but the
  // next call computes 60 again, so the axis stays still.
  if (hi > trace.nAxisTop || trace.nAxisTop - hi > 10.0) trace.nAxisTop = RoundToTen(hi + 10.0);
  if (trace.nAxisBottom > lo || lo - trace.nAxisBottom > 10.0) trace.nAxisBottom = RoundToTen(lo - 10.0);
  trace.dDisplayMin = lo;
  trace.dDisplayMax = hi;
}

}  // namespace scrivo::live
