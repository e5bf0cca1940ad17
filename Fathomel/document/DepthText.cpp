/*
 * Turns depths into fixed-format text and typed text back into metres. ParseTypedDepth puts a
 * check for a leading number and a finite result around ParseDepthText, which does the unit
 * conversion.
 */
#include "Fathomel/document/DepthText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Fathomel/settings/DepthUnits.h"
#include "platform/text/CLocaleText.h"

namespace fathomel {

// The width is a minimum: 12.5 with two decimals gives "00012.50", while longer numbers are not
// cut.
std::string FormatPadded(double value, int decimals) {
  return platform::formatC("%0*.*f", 8, decimals, value);
}

std::string FormatTwoDecimals(double value, const std::string& label) {
  return platform::formatC("%.2f", value) + label;
}

std::optional<double> ParseDepthText(const std::string& text, const std::string& unitLabel) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const double value = platform::atofC(lower.c_str());
  // "12F" is lower-cased to "12f" and multiplied by kMetresPerFoot; "100" with the label "ft"
  // becomes "100ft" and is read as feet too.
  std::size_t unit = lower.find_first_of("mf");
  if (unit == std::string::npos) {
    lower += unitLabel;
    unit = lower.find_first_of("mf");
  }
  if (unit == std::string::npos) return value;
  return lower[unit] == 'f' ? value * kMetresPerFoot : value;
}

std::optional<double> ParseTypedDepth(const std::string& text, const std::string& unitLabel) {
  const char* end = nullptr;
  platform::strtodC(text.c_str(), &end);
  // An unmoved end pointer means no number was read, which a plain 0 could not show.
  if (end == text.c_str()) return std::nullopt;
  const std::optional<double> depth = ParseDepthText(text, unitLabel);
  if (!depth || !std::isfinite(*depth)) return std::nullopt;
  return depth;
}

}  // namespace fathomel
