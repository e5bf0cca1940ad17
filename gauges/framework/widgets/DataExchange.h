#pragma once
// Numbers taken from the gauge dialogs' edit boxes when a dialog takes its
// values: a text that is not wholly a number of the field's kind shows the
// standard data-exchange message, gets the focus and gives nullopt.

#include <cstdint>
#include <optional>
#include <string>

class QLineEdit;

namespace gauges {
inline namespace widgets {

// Whole-text parses (C locale, surrounding blanks allowed); nullopt otherwise.
std::optional<double> ParseReal(const std::string& text);
std::optional<std::int64_t> ParseInteger(const std::string& text);

// "Please enter a number."
std::optional<double> TakeReal(QLineEdit* edit);
// "Please enter an integer." / "Please enter an integer between <low> and <high>."
std::optional<std::int32_t> TakeInteger(QLineEdit* edit, std::int64_t low = INT32_MIN,
                                        std::int64_t high = INT32_MAX, bool ranged = false);
// A division count: 1 or more ("Please enter a positive integer.").
std::optional<std::uint32_t> TakeCount(QLineEdit* edit);

}  // namespace widgets
}  // namespace gauges
