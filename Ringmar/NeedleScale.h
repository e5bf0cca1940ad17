#pragma once
// The meter's arithmetic: the needle value from the raw volts, its angle on
// the scale, and the gain slider's position.

namespace ringmar {

// |raw - zero| up to this many volts shows as exactly 0.
inline constexpr double kDeadBand = 0.005;
// The scale runs from -5 at 165 degrees through 0 straight up to +5 at 15 degrees.
inline constexpr double kScaleLow = -5.0;
inline constexpr double kScaleHigh = 5.0;
inline constexpr double kLowAngle = 165.0;
inline constexpr double kSweep = 150.0;
inline constexpr int kSliderMax = 100;
inline constexpr double kGainAtSliderZero = 0.1;
inline constexpr int kMinMaxGain = 1;
inline constexpr int kMaxMaxGain = 100;
inline constexpr int kDefaultMaxGain = 2;

double NeedleValue(double raw, double zero, double gain);
// In degrees, counter-clockwise from the positive x axis.
double NeedleAngle(double needleValue);
int SliderPosition(double gain, int maxGain);
double GainFromSlider(int position, int maxGain);

}  // namespace ringmar
