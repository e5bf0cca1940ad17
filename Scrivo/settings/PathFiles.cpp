/*
 * Keeps two one-line text files, one for the recording folder and one for the editor, through a
 * shared reader and writer. The recording folder is checked on reading and put back to the default
 * when it names no existing directory, while the editor path is handed back unchecked. Each write
 * creates the parent folder first and then replaces the file atomically.
 */
#include "Scrivo/settings/PathFiles.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/files/AtomicFile.h"
#include "platform/files/WindowsPath.h"

namespace scrivo {
namespace {

std::string trimBlanks(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<std::string> readFirstLine(const char* storedPath) {
  // Binary mode keeps the carriage return of a CR LF line, so trimBlanks has to remove it. An
  // empty file gives an empty string, not nullopt.
  std::ifstream in(platform::nativePath(storedPath), std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  return trimBlanks(line);
}

bool writeLine(const char* storedPath, const std::string& text) {
  const std::filesystem::path path = platform::nativePath(storedPath);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return platform::writeFileAtomically(path, text + "\n");
}

bool isFolder(const std::string& storedPath) {
  std::error_code ec;
  return !storedPath.empty() && std::filesystem::is_directory(platform::nativePath(storedPath), ec);
}

}  // namespace

std::string ReadDataFilePath() {
  std::optional<std::string> folder = readFirstLine(kDataFilePathFile);
  if (folder && !folder->empty() && folder->back() == '\\') folder->pop_back();
  if (folder && isFolder(*folder)) return *folder;
  // The default is returned below whether or not this write succeeds.
  WriteDataFilePath(kDefaultDataFolder);
  return kDefaultDataFolder;
}

bool WriteDataFilePath(const std::string& folder) {
  return writeLine(kDataFilePathFile, folder.empty() ? std::string(kDefaultDataFolder) : folder);
}

std::string ReadTextEditorPath() { return readFirstLine(kTextEditorPathFile).value_or(std::string()); }

bool WriteTextEditorPath(const std::string& editor) { return writeLine(kTextEditorPathFile, editor); }

}  // namespace scrivo
