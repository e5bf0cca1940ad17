/*
 * Turns edit-box text into checked numbers in two layers. The Parse functions work on plain
 * strings and show nothing; the Take functions read a QLineEdit, add the range check and send each
 * failure through Refuse. A caller should stop at the first nullopt, since the user has then
 * already been told and the focus moved.
 */
#include "gauges/framework/widgets/DataExchange.h"

#include <QLineEdit>
#include <cmath>

#include "platform/messagebox/Prompter.h"
#include "platform/text/CLocaleText.h"

namespace gauges {
inline namespace widgets {

namespace {

// The focus is set after the message box has closed, and the text is selected so that typing
// replaces it.
template <typename T>
std::optional<T> Refuse(QLineEdit* edit, const std::string& message) {
  platform::messageBox(message, platform::mb::OK | platform::mb::ICONEXCLAMATION);
  edit->setFocus();
  edit->selectAll();
  return std::nullopt;
}

// Strips spaces and tabs only. For "  12 " the first kept index is 2 and the last is 3, which
// gives length 2. Blank text returns early, so the second search always finds something.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<double> ParseReal(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  const char* end = nullptr;
  const double value = platform::strtodC(trimmed.c_str(), &end);
  // Empty text needs its own test: nothing is consumed, so end already points at the terminator.
  // "12x" stops at the x, and an overflow such as "1e999" fails the finite test.
  if (trimmed.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ParseInteger(const std::string& text) {
  const std::string trimmed = Trimmed(text);
  std::size_t digits = (!trimmed.empty() && (trimmed[0] == '-' || trimmed[0] == '+')) ? 1 : 0;
  // Here digits is the index of the first digit, 1 after a sign. Ten digits are enough for
  // 4294967295 and cannot overflow stoll; leading zeros count towards the limit.
  if (trimmed.size() == digits || trimmed.size() - digits > 10) return std::nullopt;
  for (std::size_t i = digits; i < trimmed.size(); ++i) {
    if (trimmed[i] < '0' || trimmed[i] > '9') return std::nullopt;
  }
  return std::stoll(trimmed);
}

std::optional<double> TakeReal(QLineEdit* edit) {
  if (auto value = ParseReal(edit->text().toStdString())) return value;
  return Refuse<double>(edit, "Please enter a number.");
}

std::optional<std::int32_t> TakeInteger(QLineEdit* edit, std::int64_t low, std::int64_t high, bool ranged) {
  const auto value = ParseInteger(edit->text().toStdString());
  // ParseInteger accepts values beyond 32 bits: 3000000000 passes it and is refused here, before
  // the cast could change it. The bounds low and high matter only when ranged is true.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) {
    return Refuse<std::int32_t>(edit, "Please enter an integer.");
  }
  if (ranged && (*value < low || *value > high)) {
    return Refuse<std::int32_t>(edit, "Please enter an integer between " + std::to_string(low) + " and " +
                                          std::to_string(high) + ".");
  }
  return static_cast<std::int32_t>(*value);
}

// Accepts 1 to 4294967295; the 64-bit result of the parse lets the upper bound be compared before
// narrowing.
std::optional<std::uint32_t> TakeCount(QLineEdit* edit) {
  const auto value = ParseInteger(edit->text().toStdString());
  if (!value || *value < 1 || *value > UINT32_MAX || edit->text().trimmed().startsWith('-')) {
    return Refuse<std::uint32_t>(edit, "Please enter a positive integer.");
  }
  return static_cast<std::uint32_t>(*value);
}

}  // namespace widgets
}  // namespace gauges
