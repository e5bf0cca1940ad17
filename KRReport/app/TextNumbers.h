#pragma once
// The numbers that the small settings dialogs return as text: the sample
// interval of live recording and the logo scale. A text that does not start
// with a number reads as 0, as the C library's parser gives it; a value that
// is not finite is refused (nullopt: the setting keeps its value), and values
// are brought into a sane range before anything turns them into integers.

#include <optional>
#include <string>

namespace krreport {

// Seconds, a whole multiple of 5 ms rounded toward zero, from 0 to one day.
constexpr double kLongestSampleInterval = 86400.0;
std::optional<double> ParseSampleInterval(const std::string& text);
std::string FormatSampleInterval(double seconds);

// The logo's scale factor, from 0 to 100.
constexpr double kLargestLogoScale = 100.0;
std::optional<double> ParseLogoScale(const std::string& text);
std::string FormatLogoScale(double scale);

}  // namespace krreport
