/*
 * Formats the numbers, local times and event texts that the exports append to their lines. Numbers
 * try a quick integer route first and fall back to the exact conversion; times are converted again
 * only when the whole second changes.
 */
#include "KRReport/export/ExportText.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "platform/text/Windows1252.h"
#include "platform/time/Clock.h"

namespace krreport {

namespace {

constexpr double kPowersOfTen[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};

// The digits of a value whose rounding is plain: the scaled value lies well
// inside the integer range and clear of a halfway case (where the exact
// binary value decides); false leaves the work to the exact conversion.
bool AppendFixedFast(std::string& out, double value, int precision) {
  if (precision < 0 || precision > 4) return false;
  const double scaled = std::fabs(value) * kPowersOfTen[precision];
  if (!(scaled < 1e12)) return false;  // also NaN
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  // Scaling can itself round, by about 0.0001 near the 1e12 limit. The 0.001 margin is wider, so
  // such an error cannot tip the rounding. 0.125 with two decimals scales to 12.5 and goes to the
  // exact conversion.
  if (std::fabs(fraction - 0.5) < 1e-3) return false;
  std::uint64_t digits = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  char buffer[32];
  char* end = buffer + sizeof buffer;
  char* p = end;
  for (int i = 0; i < precision; ++i) {
    *--p = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  if (precision > 0) *--p = '.';
  // Runs at least once, so values below one keep their leading zero, as in "0.05".
  do {
    *--p = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits != 0);
  // Tests the sign bit rather than comparing with zero, so -0.001 with two decimals gives "-0.00",
  // as printf does.
  if (std::signbit(value)) *--p = '-';
  out.append(p, end);
  return true;
}

}  // namespace

void AppendFixed(std::string& out, double value, int precision) {
  if (AppendFixedFast(out, value, precision)) return;
  // Large enough for the 309 integer digits of the largest double plus sign, point and the few
  // decimals used here.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  out.append(buffer, result.ptr);
}

namespace {

// Windows refuses FILETIMEs from 2^63 on and dates beyond year 30827.
constexpr FileTime64 kLargestValidTime = 0x7FFFFFFFFFFFFFFFULL;
constexpr int kLastValidYear = 30827;

bool LocalCalendar(std::int64_t unixSeconds, std::tm& local) {
  std::time_t at = static_cast<std::time_t>(unixSeconds);
  return ::localtime_r(&at, &local) != nullptr && local.tm_year + 1900 <= kLastValidYear;
}

}  // namespace

bool LocalTimeText::Format(FileTime64 time, std::string& out) {
  if (time > kLargestValidTime) return false;
  const std::int64_t second = static_cast<std::int64_t>(time / platform::kFileTimeTicksPerSecond);
  // The cache starts at -1, which no time reaches, so the first call converts. Invalid results are
  // cached as well, so each sample of a bad second fails without another conversion.
  if (second != m_nCachedSecond) {
    m_nCachedSecond = second;
    const std::int64_t unixSeconds =
        second - static_cast<std::int64_t>(platform::kFileTimeUnixEpoch / platform::kFileTimeTicksPerSecond);
    std::tm local{};
    m_bCachedValid = LocalCalendar(unixSeconds, local);
    m_strCached.clear();
    if (m_bCachedValid) {
      m_strCached = platform::formatTm(local, m_strFormat.c_str());
    }
  }
  if (m_bCachedValid) out += m_strCached;
  return m_bCachedValid;
}

void AppendCsvField(std::string& out, std::u16string_view text) {
  const std::string narrow = Narrow(text);
  // Tested after narrowing, so the check sees the very bytes that will be written.
  if (narrow.find_first_of(",\"\t\r\n") == std::string::npos) {
    out += narrow;
    return;
  }
  out += '"';
  for (char c : narrow) {
    // A quote inside the field is written twice: 5" pipe becomes "5"" pipe".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendTabField(std::string& out, std::u16string_view text) {
  // Replaces character for character, so a carriage return and line feed pair leaves two blanks.
  for (char c : Narrow(text)) out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

std::string Narrow(std::u16string_view text) { return platform::utf16ToWindows1252(text); }

}  // namespace krreport
