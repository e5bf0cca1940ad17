#pragma once
// Pressure in psi from a transducer's input, as the logger's and the pressure
// program's pressure devices compute it: the straight line from the zero to
// the full-scale point, the multipoint table (piecewise linear, extended along
// its first and last segments), and the two-frequency polynomial of a quartz
// transducer. Pure functions: the devices hold the lock and the inputs.

#include <cstdint>
#include <vector>

#include "shared/calibration/CTransducer.h"
#include "shared/calibration/PRESSMULTIPOINTS_T.h"
#include "shared/calibration/QuartzdyneCoefficients.h"

namespace korvane {
inline namespace calibration {

// A pressure in `unit` (0 PSI, 1 kPa, 2 Bar, 3 MPa) in psi; any other unit unchanged.
double PressureToPsi(double value, std::int32_t unit);

// The straight line of a transducer: psi = (x - zero input) x gain.
struct PressureLine {
  double dZeroInput = 0.0;
  double dGain = 0.0;  // psi per input unit

  double Value(double x) const { return (x - dZeroInput) * dGain; }
  // Gain = full-scale pressure in psi / (full-scale input - zero input). A
  // span of zero or a result that is not finite leaves `line` as it was.
  static bool FromSettings(const TransducerSettings& settings, PressureLine& line);
};

// The table's value at x with its pressures in `unit`: the segment whose
// upper point is the first at or above x (the first segment below the table,
// the last above it); two points of one input give x itself. A table of
// fewer than two points takes `fallback`, the zero/full-scale line.
double MultipointPressure(const std::vector<PRESSMULTIPOINTS_T>& points, std::int32_t unit, double x,
                          const PressureLine& fallback);

// The quartz polynomial at pressure frequency p and temperature frequency t,
// by nested multiplication; 0.0 without coefficients.
double QuartzdynePressure(const QuartzdyneCoefficients& coefficients, double p, double t);

}  // namespace calibration
}  // namespace korvane
