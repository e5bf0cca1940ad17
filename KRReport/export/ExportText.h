#pragma once
// The pieces every export line is made of: numbers in fixed notation (the C
// library's "%.Nf", whatever the desktop's locale), local dates and times of
// sample times, and event texts made safe for the file's separator.
//
// Exports write millions of fields, so numbers go through std::to_chars (the
// same digits as "%.Nf" in the C locale) and local times are converted once
// per second of samples.

#include <cstdint>
#include <string>
#include <string_view>

#include "KRReport/data/ValueKind.h"

namespace krreport {

inline constexpr std::string_view kLineEnd = "\r\n";

// Appends the value as "%.<precision>f" would print it in the C locale.
void AppendFixed(std::string& out, double value, int precision);
// Values of voltage channels keep four decimals, all others two.
inline int ValuePrecision(int valueKind) { return valueKind == kVoltage ? 4 : 2; }

// strftime of a sample time in local time by the time-zone rules in force at
// that moment; the result is cached per whole second.
class LocalTimeText {
 public:
  explicit LocalTimeText(std::string format) : m_strFormat(std::move(format)) {}
  // False for a time that is no valid date (out holds nothing then).
  bool Format(FileTime64 time, std::string& out);

 private:
  std::string m_strFormat;
  std::int64_t m_nCachedSecond = -1;
  bool m_bCachedValid = false;
  std::string m_strCached;
};

// The text shown for a sample time that is no valid date.
inline constexpr std::string_view kInvalidDateTime = "Invalid DateTime";

// An event text as a field of a comma-separated line: 8-bit text, quoted with
// doubled quotes when it holds a comma, a quote, a tab or a line break, so the
// columns hold; any other text stays as it is.
void AppendCsvField(std::string& out, std::u16string_view text);
// An event text as a field of a tab-separated line: tabs and line breaks become blanks.
void AppendTabField(std::string& out, std::u16string_view text);

// 8-bit (Windows-1252) form of a caption or name.
std::string Narrow(std::u16string_view text);

}  // namespace krreport
