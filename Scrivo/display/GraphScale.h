#pragma once
// The live graph's arithmetic: a stored value in display units, the axis
// rounding to tens and the rescale of one trace's axis.

#include <cstdint>

namespace scrivo::live {

// One trace of a live graph pane.
struct GRAPHINFO_T {
  std::uint32_t nKind = 0;
  double dMinSeen = 9999999.99;   // raw, unconverted
  double dMaxSeen = -9999999.99;  // raw, unconverted
  std::int32_t nUnit = 0;
  double dDisplayMin = 0.0;
  double dDisplayMax = 0.0;
  std::int32_t nAxisTop = -9999999;
  std::int32_t nAxisBottom = 9999999;
  double dFactor = 1.0;
  double dFactor2 = 1.0;
  std::uint32_t crColour = 0;
};

// Depth to tension, pressures, volumes, line thickness, tach: times the
// factor; temperatures in Fahrenheit for unit 1; rates times both factors;
// other kinds unchanged.
double ConvertValue(double value, std::uint32_t kind, int unit, double factor, double factor2);
double ConvertValue(double value, const GRAPHINFO_T& trace);

// Truncates to an integer and rounds that to the nearest ten, halves away
// from zero (14.9 gives 10, 15 gives 20, -15 gives -20). Values beyond
// +-1e9 are taken as +-1e9 (the unconverted "nothing seen" marks times a
// large factor would not fit an int).
int RoundToTen(double value);

// Moves the axis when a value leaves it or its margin grows beyond ten
// display units; stores the display extremes.
void AutoScale(GRAPHINFO_T& trace);

}  // namespace scrivo::live
