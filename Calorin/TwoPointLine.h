#pragma once
// The temperature program's line through its two calibration points (volts
// against temperature in the calibration's unit). It differs from the
// logger's rule for the same file: both voltages 0 mean slope 1, offset 0.

#include <cstdint>
#include <optional>

namespace calorin {

struct TwoPointLine {
  double slope = 1.0;   // degC per volt
  double offset = 0.0;  // degC
};

// nullopt when the two voltages are equal and not 0: no line passes
// through them, and the caller keeps the line it had.
std::optional<TwoPointLine> ComputeTwoPointLine(double lowVolts, double highVolts, double lowTemperature,
                                                double highTemperature, std::uint32_t temperatureUnit);

}  // namespace calorin
