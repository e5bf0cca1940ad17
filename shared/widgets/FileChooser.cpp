/*
 * Turns a chooser description into a Qt file dialog, runs it and returns the chosen path in stored
 * form. PrepareFileDialog must come before RunFileDialog, and both need the same chooser, because
 * it decides the path encoding, the overwrite question and the folder memory. Stored paths become
 * native ones for each file system test and are converted back before they leave. A refused
 * overwrite reopens the dialog; an accepted choice updates the memory just before the return.
 */
#include "shared/widgets/FileChooser.h"

#include <QFileDialog>
#include <filesystem>

#include "platform/files/WindowsPath.h"
#include "platform/messagebox/Prompter.h"
#include "platform/text/Windows1252.h"
#include "shared/widgets/FileFilter.h"

namespace korvane {
inline namespace widgets {

namespace {

namespace fs = std::filesystem;

QString Native(const fs::path& path) { return QString::fromStdString(path.string()); }

// The counterpart of StoredOf: both must follow the same flag, or a path with characters outside
// ASCII would not survive the way in and out.
fs::path NativeOf(const FileChooser& chooser, const std::string& stored) {
  return chooser.utf8Paths ? platform::nativePathUtf8(stored) : platform::nativePath(stored);
}

std::string StoredOf(const FileChooser& chooser, const fs::path& native) {
  return chooser.utf8Paths ? platform::storedPathUtf8(native) : platform::storedPath(native);
}

// The native folder a stored path names, or empty when it names none.
fs::path ExistingFolder(const FileChooser& chooser, const std::string& stored) {
  if (stored.empty()) return {};
  std::error_code error;
  const fs::path native = NativeOf(chooser, stored);
  // The error_code overload does not throw, so an unreachable or malformed folder simply counts as
  // none and the next candidate is tried.
  return fs::is_directory(native, error) ? native : fs::path();
}

fs::path StartFolder(const FileChooser& chooser) {
  fs::path folder = ExistingFolder(chooser, chooser.folder);
  // The memory is asked only when the given folder fails, and an empty `read` is skipped, as
  // calling an empty std::function throws.
  if (folder.empty() && chooser.memory.read) folder = ExistingFolder(chooser, chooser.memory.read());
  std::error_code error;
  return folder.empty() ? fs::current_path(error) : folder;
}

void ProposeFile(QFileDialog& dialog, const FileChooser& chooser) {
  const std::string& file = chooser.file;
  if (file.empty()) return;
  const fs::path native = NativeOf(chooser, file);
  std::error_code error;
  // A bare name such as "a.cal" has no parent path and so never reaches the directory test.
  const bool inItsFolder = native.has_parent_path() && fs::is_directory(native.parent_path(), error);
  // A path opens its own folder; a name, or a path whose folder is gone, is proposed in the start folder.
  dialog.selectFile(Native(inItsFolder ? native : native.filename()));
}

// Without a caption of its own a dialog is titled as the Windows dialogs are.
QString Caption(const FileChooser& chooser) {
  if (!chooser.caption.isEmpty()) return chooser.caption;
  switch (chooser.mode) {
    case ChooserMode::Open:
      return QStringLiteral("Open");
    case ChooserMode::Save:
      return QStringLiteral("Save As");
    case ChooserMode::Folder:
      break;
  }
  return QStringLiteral("Select Folder");
}

void SetMode(QFileDialog& dialog, ChooserMode mode) {
  // Folder mode shares the accept mode of Open: a folder is chosen, not written.
  dialog.setAcceptMode(mode == ChooserMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  switch (mode) {
    case ChooserMode::Open:
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
    case ChooserMode::Save:
      dialog.setFileMode(QFileDialog::AnyFile);
      break;
    case ChooserMode::Folder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
  }
}

// The question the Windows save dialog asks; true when the file may be written.
bool MayReplace(const FileChooser& chooser, const std::string& stored) {
  std::error_code error;
  // Tested from left to right, so the disk is looked at only for a Save that wants the question;
  // in the other cases the answer is true at once.
  if (chooser.mode != ChooserMode::Save || !chooser.askOverwrite ||
      !fs::exists(NativeOf(chooser, stored), error))
    return true;
  const std::string name = platform::storedFileName(stored, "\\/");
  // The name is decoded the way the chooser's paths are encoded, so that accented letters show
  // correctly in the question.
  const QString shown = chooser.utf8Paths ? QString::fromStdString(name) : platform::fromWindows1252(name);
  const std::string text = platform::boxText(shown + " already exists.\nDo you want to replace it?");
  return platform::messageBox(text, platform::mb::YESNO | platform::mb::ICONEXCLAMATION, "Confirm Save As") ==
         platform::mb::IDYES;
}

void Remember(const FileChooser& chooser, const std::string& stored) {
  if (!chooser.memory.write) return;
  if (chooser.mode == ChooserMode::Folder) {
    chooser.memory.write(stored);
  } else {
    // The path is made native before its parent is taken, since std::filesystem splits by the
    // platform's own separators and a stored path uses the Windows ones. A file "C:\data\a.cal"
    // leaves "C:\data" in the memory.
    chooser.memory.write(StoredOf(chooser, NativeOf(chooser, stored).parent_path()));
  }
}

}  // namespace

void PrepareFileDialog(QFileDialog& dialog, const FileChooser& chooser) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);  // asked by RunFileDialog, where tests can answer
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowTitle(Caption(chooser));
  SetMode(dialog, chooser.mode);
  if (const QStringList filters = NameFilters(chooser.filter); !filters.isEmpty())
    dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(chooser.defaultExtension);
  // Set before the proposed file: a full path there moves the dialog to its own folder, which a
  // later setDirectory would undo, and a bare name belongs to the folder set here.
  dialog.setDirectory(Native(StartFolder(chooser)));
  ProposeFile(dialog, chooser);
}

std::optional<std::string> RunFileDialog(const DialogRunner& run, QFileDialog& dialog,
                                         const FileChooser& chooser) {
  // Each turn runs the same dialog object, so after "No" the operator finds the folder and the
  // other settings as they were left.
  for (;;) {
    // Accepting without a selected file counts as Cancel, which also keeps front() from being
    // called on an empty list.
    if (run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const std::string chosen = StoredOf(chooser, dialog.selectedFiles().front().toStdString());
    if (!MayReplace(chooser, chosen)) continue;
    // Reached only for a final choice, so neither Cancel nor a refused overwrite changes the
    // remembered folder.
    Remember(chooser, chosen);
    return chosen;
  }
}

std::optional<std::string> ChooseFile(const DialogRunner& run, QWidget* parent, const FileChooser& chooser) {
  // Lives on the stack, so `run` must have finished with the dialog when it returns.
  QFileDialog dialog(parent);
  PrepareFileDialog(dialog, chooser);
  return RunFileDialog(run, dialog, chooser);
}

}  // namespace widgets
}  // namespace korvane
