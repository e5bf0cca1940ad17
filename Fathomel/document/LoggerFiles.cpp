/*
 * Finds the logger's current files through its registry values and supplies the functions that
 * open them. A stored name passes from QueryLoggerFile to NamesFileOfKind, which looks at the text
 * alone, and to ExistingFile, which asks the disk; an absent value and a missing file both end as
 * nullopt.
 */
#include "Fathomel/document/LoggerFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/files/WindowsPath.h"
#include "platform/process/Launcher.h"
#include "platform/process/TextEditor.h"
#include "shared/registry/ORegistry.h"

namespace fathomel {
namespace {

constexpr char kLoggerKey[] = "SOFTWARE\\Vessikon\\Korvane\\Scrivo\\Settings";
constexpr char kReportProgram[] = "KRReport.exe";

}  // namespace

std::optional<std::string> QueryLoggerFile(const char* valueName) {
  korvane::ORegistry registry(platform::HKEY_CURRENT_USER, 0, false);
  std::string value;
  if (!registry.OpenKeyReadOnly(kLoggerKey) || !registry.QueryString(valueName, value)) return std::nullopt;
  return value;
}

bool NamesFileOfKind(const std::string& stored, std::string_view extension) {
  std::string lower = stored;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Only `stored` is lower-cased, so `extension` must come in lower case. "Run1.TXT" matches at 4,
  // a bare ".txt" at 0 is refused, and "a.txt.bak" passes, as the extension need not end the name.
  const std::size_t at = lower.find(extension);
  return at != std::string::npos && at > 0;
}

std::optional<std::string> ExistingFile(const std::optional<std::string>& stored) {
  if (!stored || stored->empty()) return std::nullopt;
  std::error_code ec;
  // With the error code an unreachable path gives false instead of an exception.
  if (!std::filesystem::is_regular_file(platform::nativePath(*stored), ec)) return std::nullopt;
  return stored;
}

FileOpeners DesktopFileOpeners() {
  FileOpeners openers;
  openers.openText = [](const std::string& stored) {
    return platform::openInTextEditor({}, platform::nativePath(stored)).has_value();
  };
  openers.openReport = [](const std::string& stored) {
    return platform::launchSibling(kReportProgram, {stored}).has_value();
  };
  return openers;
}

}  // namespace fathomel
