#pragma once
// The weight computation that the logger's and the weight program's weight
// devices share: tension units to lbf, the sheave factor, the straight-line
// gain and the piecewise-linear point table. Pure functions, no locks.

#include <cstdint>
#include <optional>
#include <span>

#include "shared/calibration/MULTIPOINTS_T.h"

namespace korvane {
inline namespace calibration {

// A tension in the transducer's unit (lbf, N, daN, kN, MN) in lbf; any other
// unit index leaves it unchanged.
double TensionToLbf(std::uint32_t unit, double tension);

// 1.0 for an inline transducer; otherwise cos(θ/2) / (cos θ + 1) for the
// angle θ in degrees (90° gives 0.7071..., 0° gives 0.5).
double SheaveFactor(bool inlineFlag, double angleDegrees);

// numerator / (full-scale reading - zero reading); nullopt when the result
// is not finite (a span of zero among others), for a caller that refuses
// such a calibration instead of publishing zero.
std::optional<double> FiniteGain(double numerator, double fullScaleReading, double zeroReading);

// numerator / (full-scale reading - zero reading); 0 when the span is zero
// or the result is not finite, so a degenerate calibration never publishes
// an infinity.
double LinearGain(double numerator, double fullScaleReading, double zeroReading);

// The point table as straight segments in lbf: the segment ending at the
// first point whose reading is at least x (extrapolated along the first and
// last segments), x itself when the segment's readings are equal. The table
// needs at least two points; the readings are expected in ascending order.
double InterpolateTension(std::span<const MULTIPOINTS_T> points, std::uint32_t unit, double x);

}  // namespace calibration
}  // namespace korvane
