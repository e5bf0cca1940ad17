/*
 * Turns volts into a needle value and then an angle, and converts between gain and slider
 * position.
 */
#include "Ringmar/NeedleScale.h"

#include <algorithm>
#include <cmath>

namespace ringmar {

double NeedleValue(double raw, double zero, double gain) {
  const double diff = raw - zero;
  // A difference of exactly kDeadBand is still 0, and NaN fails the comparison and gives 0 too.
  return std::fabs(diff) > kDeadBand ? gain * diff : 0.0;
}

double NeedleAngle(double needleValue) {
  // NaN (a damaged block) rests the needle at the low end rather than nowhere.
  double t = (needleValue - kScaleLow) / (kScaleHigh - kScaleLow);
  t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
  return kLowAngle - kSweep * t;
}

int SliderPosition(double gain, int maxGain) {
  // The divisor is at least 1, whatever maximum is passed in.
  const double position = std::trunc(gain * kSliderMax / std::max(maxGain, kMinMaxGain));
  return std::isnan(position) ? 0 : static_cast<int>(std::clamp(position, 0.0, double(kSliderMax)));
}

double GainFromSlider(int position, int maxGain) {
  const double gain = static_cast<double>(maxGain) * position / kSliderMax;
  // At maximum 2 this 0.1 maps back to position 5, not 0.
  return gain == 0.0 ? kGainAtSliderZero : gain;
}

}  // namespace ringmar
