/*
 * Creates the suite's folders and locates a program's file by trying up to three paths in turn.
 * FindSuiteFile rewrites the stored path as it goes, and the rewritten form stays even when
 * nothing is found.
 */
#include "shared/files/SuiteFolders.h"

#include <filesystem>
#include <system_error>

#include "platform/files/WindowsPath.h"

namespace korvane {
inline namespace files {
namespace {

bool Exists(const std::string& stored) {
  std::error_code error;
  return std::filesystem::is_regular_file(platform::nativePath(stored), error);
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) {
    return {};
  }
  // For "  a b " first is 2 and the last non-blank is 4, so 3 characters remain.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void CreateSuiteFolders() {
  std::error_code error;
  const std::string root = kSuiteRoot;
  // Parents come first, because create_directory makes one level only.
  for (const std::string& folder : {root, root + "\\Korvane", root + "\\Korvane\\Calibration"}) {
    std::filesystem::create_directory(platform::nativePath(folder), error);
  }
}

bool FindSuiteFile(std::string& stored, const std::string& defaultPiece, std::string& path) {
  path = stored;
  if (Exists(path)) {
    return true;
  }
  stored = Trimmed(stored);
  if (stored.empty() || stored.find(':') != std::string::npos) {
    stored = defaultPiece;
  }
  if (stored.empty() || stored.front() != '\\') {
    stored.insert(stored.begin(), '\\');
  }
  path = stored;
  if (Exists(path)) {
    return true;
  }
  // A stored "Korvane\a.dat" was tried as "\Korvane\a.dat" and now becomes
  // "C:\Vessikon\Korvane\a.dat".
  path = kSuiteRoot + stored;
  return Exists(path);
}

}  // namespace files
}  // namespace korvane
