/*
 * Picks an editor and hands it, with the file as single argument, to launchProgram. The caller's
 * editor comes first, then xdg-open, then the terminal variables.
 */
#include "platform/process/TextEditor.h"

#include <unistd.h>
#include <QStandardPaths>
#include <cstdlib>

#include "platform/process/Launcher.h"

namespace platform {
inline namespace process {
namespace {

// An absent or unreadable path gives false and does not throw.
bool isExecutableFile(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::filesystem::path> findEditor(const char* name) {
  // getenv returns null for an unset variable, which ends here like an empty one.
  if (name == nullptr || *name == '\0') return std::nullopt;
  std::filesystem::path path(name);
  // An absolute path is taken or refused as it stands; other names go through the PATH search.
  if (path.is_absolute()) return isExecutableFile(path) ? std::optional(path) : std::nullopt;
  const QString found = QStandardPaths::findExecutable(QString::fromLocal8Bit(name));
  if (found.isEmpty()) return std::nullopt;
  return std::filesystem::path(found.toStdString());
}

}  // namespace

std::optional<std::filesystem::path> defaultTextEditor() {
  if (auto opener = findEditor("xdg-open")) return opener;
  // A terminal's editor is of use only when there is a terminal to show it in.
  if (::isatty(STDIN_FILENO) == 0) return std::nullopt;
  // VISUAL wins over EDITOR; one that names nothing executable is passed over.
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    if (auto editor = findEditor(std::getenv(variable))) return editor;
  }
  return std::nullopt;
}

std::optional<pid_t> openInTextEditor(const std::filesystem::path& editor,
                                      const std::filesystem::path& file) {
  // An empty or outdated `editor` is no error but leads to the default.
  std::optional<std::filesystem::path> program =
      isExecutableFile(editor) ? std::optional(editor) : defaultTextEditor();
  if (!program) return std::nullopt;
  return launchProgram(*program, {file.string()});
}

}  // namespace process
}  // namespace platform
