/*
 * Converts between Windows-1252 bytes and UTF-16 one unit at a time, using a table for 0x80 to
 * 0x9F and plain casts elsewhere. The QString functions are thin layers over the UTF-16 ones.
 */
#include "platform/text/Windows1252.h"

#include <array>

namespace platform {
inline namespace text {
namespace {

// 0x80..0x9F; everything else maps to the same code point (Latin-1). Undefined
// positions (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their C1 code point, as Windows does.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t toUnit(unsigned char c) {
  return (c >= 0x80 && c <= 0x9F) ? kHighTable[c - 0x80] : static_cast<char16_t>(c);
}

bool toByte(char16_t unit, char& out) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
    out = static_cast<char>(unit);
    return true;
  }
  // A search by value, where the index gives the byte: U+2122 stands at index 25, so it becomes
  // 0x80 + 25 = 0x99. A unit such as U+0080, which is not in the table, fails.
  for (std::size_t i = 0; i < kHighTable.size(); ++i) {
    if (kHighTable[i] == unit) {
      out = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

}  // namespace

std::u16string windows1252ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, 0xE9 would be negative and widen to the wrong unit without this cast.
    out.push_back(toUnit(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string utf16ToWindows1252(std::u16string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char byte = 0;
    if (toByte(text[i], byte)) {
      out.push_back(byte);
    } else {
      out.push_back(replacement);
      // A high surrogate without a low one after it, or a low one alone, gets a replacement of its
      // own.
      bool highSurrogate = text[i] >= 0xD800 && text[i] <= 0xDBFF;
      if (highSurrogate && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        ++i;  // one replacement for the whole pair
      }
    }
  }
  return out;
}

QString fromWindows1252(std::string_view text) {
  std::u16string units = windows1252ToUtf16(text);
  // Passing the length keeps embedded zeros from ending the text early.
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

std::string toWindows1252(const QString& text, char replacement) {
  return utf16ToWindows1252(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(text.size())),
                            replacement);
}

}  // namespace text
}  // namespace platform
