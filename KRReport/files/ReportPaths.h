#pragma once
// The report program was a wide-string program: its stored paths keep every
// character. It holds them as UTF-8 text (the 8-bit programs hold
// Windows-1252), maps them as every stored path is (docs/paths.md) and keeps
// them as UTF-16 in its files and settings.

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace krreport {

std::filesystem::path NativeOf(std::string_view stored);
std::string StoredOf(const std::filesystem::path& native);

// A UTF-16 path of a file or setting and the stored text the program holds.
std::string StoredOfWide(std::u16string_view wide);
std::u16string WideOfStored(std::string_view stored);

// How a stored path reads in a title, and in a message box's text (UTF-8 once
// the program has said so at start, platform::setBoxTextsUtf8).
QString PathText(std::string_view stored);
std::string PathInMessage(std::string_view stored);

// A file named on the command line: a stored path when it names its drive
// ("C:\Korvane Data\x.krr", as the other programs hand paths over), else a
// native path, relative to the current folder. A stored path's "/" become "\".
std::string StoredOfArgument(const QString& argument);

}  // namespace krreport
