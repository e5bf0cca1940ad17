#pragma once
// Numbers as the depth panel shows and reads them. Formats are fixed strings
// with their width and precision as arguments: nothing read from a file ever
// becomes part of a format.

#include <optional>
#include <string>

namespace fathomel {

// "%08.<decimals>f": zero-padded to eight characters.
std::string FormatPadded(double value, int decimals);
// "%.2f" followed by `label`.
std::string FormatTwoDecimals(double value, const std::string& label);

// A depth typed by the operator ("100", "30.5m", "12F") in metres: read the
// number, then the first "m" or "f" of the lower-cased text, `unitLabel`
// ("m", "ft") standing in when there is none; "f" means feet.
std::optional<double> ParseDepthText(const std::string& text, const std::string& unitLabel);
// The same for what the operator types into a box: nothing when the text
// does not begin with a number or the depth is not finite.
std::optional<double> ParseTypedDepth(const std::string& text, const std::string& unitLabel);

}  // namespace fathomel
