#pragma once
// 8-bit text as the suite's files hold it (Windows-1252). Text stays in bytes
// everywhere; it is converted only at the user-interface boundary and where a
// file holds UTF-16.

#include <QString>
#include <string>
#include <string_view>

namespace platform {
inline namespace text {

std::u16string windows1252ToUtf16(std::string_view text);

// Characters outside Windows-1252 become `replacement`.
std::string utf16ToWindows1252(std::u16string_view text, char replacement = '?');

QString fromWindows1252(std::string_view text);
std::string toWindows1252(const QString& text, char replacement = '?');

}  // namespace text
}  // namespace platform
