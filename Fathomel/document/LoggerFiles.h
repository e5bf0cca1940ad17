#pragma once
// The logger's current files as the depth panel opens them: the names come
// from the logger's registry values "TXT File" and "KRR File"; a command is
// offered while the name carries its extension after the first character,
// and a file is handed on only when it exists. The text editor and the report
// program start from their paths with argument lists, never through a shell.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fathomel {

inline constexpr char kTextFileValue[] = "TXT File";
inline constexpr char kRawFileValue[] = "KRR File";

// The logger's value, nullopt when the key or the value is absent.
std::optional<std::string> QueryLoggerFile(const char* valueName);
// Whether `stored`, lower-cased, holds `extension` (".txt") after its first character.
bool NamesFileOfKind(const std::string& stored, std::string_view extension);
// The stored path when it names an existing regular file.
std::optional<std::string> ExistingFile(const std::optional<std::string>& stored);

// How the commands open files; tests replace them.
struct FileOpeners {
  // The text editor that stands in for "NOTEPAD.EXE", on a stored path.
  std::function<bool(const std::string& stored)> openText;
  // The install folder's report program with the stored path as its argument.
  std::function<bool(const std::string& stored)> openReport;
};
FileOpeners DesktopFileOpeners();

}  // namespace fathomel
