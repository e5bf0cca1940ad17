/*
 * Turns the text of the settings dialogs into limited numbers and back into text with fixed
 * decimals.
 */
#include "KRReport/app/TextNumbers.h"

#include <algorithm>
#include <cmath>

#include "platform/text/CLocaleText.h"

namespace krreport {
namespace {

std::optional<double> ParseClamped(const std::string& text, double largest) {
  const double value = platform::atofC(text);
  // Must come before the clamp, which would turn infinity into the largest value and let NaN
  // through.
  if (!std::isfinite(value)) return std::nullopt;
  return std::clamp(value, 0.0, largest);
}

}  // namespace

std::optional<double> ParseSampleInterval(const std::string& text) {
  const std::optional<double> seconds = ParseClamped(text, kLongestSampleInterval);
  if (!seconds) return std::nullopt;
  // The cast drops the fraction: 0.013 s gives 2.6 steps, then 2, then 0.01 s. The clamp keeps the
  // product at 17,280,000 or less, which fits a 32-bit long.
  return static_cast<double>(static_cast<long>(*seconds * 200.0)) / 200.0;
}

std::string FormatSampleInterval(double seconds) { return platform::formatC("%.2f", seconds); }

std::optional<double> ParseLogoScale(const std::string& text) {
  return ParseClamped(text, kLargestLogoScale);
}

std::string FormatLogoScale(double scale) { return platform::formatC("%.3f", scale); }

}  // namespace krreport
