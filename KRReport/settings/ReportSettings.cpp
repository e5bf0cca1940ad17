#include "KRReport/settings/ReportSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/text/CLocaleText.h"
#include "platform/text/Windows1252.h"

namespace krreport {
namespace {

// A day between samples, and a logo a thousand times its size, are beyond any use.
constexpr double kLongestSampleInterval = 86400.0;
constexpr double kLargestLogoScale = 1000.0;
constexpr double kStepsPerSecond = 200.0;
// Far above the rounding of a product, far below anything typed.
constexpr double kStepSlack = 1e-12;

std::u16string Widen(const std::string& text) { return platform::windows1252ToUtf16(text); }

}  // namespace

double ParseSettingNumber(std::u16string_view text) {
  const double value = platform::atofC(platform::utf16ToWindows1252(text));
  return std::isfinite(value) ? value : 0.0;
}

double ClampedSampleInterval(double seconds) { return std::clamp(seconds, 0.0, kLongestSampleInterval); }

// A typed multiple of 5 ms can come out of the multiplication a hair below its
// whole step (0.145 * 200 is 28.999999999999996); that hair is not cut off.
double SampleIntervalFromText(std::u16string_view text) {
  const double steps = ClampedSampleInterval(ParseSettingNumber(text)) * kStepsPerSecond;
  return std::trunc(steps + steps * kStepSlack) / kStepsPerSecond;
}

double LogoScaleFromText(std::u16string_view text) {
  return std::clamp(ParseSettingNumber(text), 0.0, kLargestLogoScale);
}

std::u16string SampleIntervalText(double seconds) { return Widen(platform::formatC("%.2f", seconds)); }

std::u16string LogoScaleText(double scale) { return Widen(platform::formatC("%.3f", scale)); }

}  // namespace krreport
