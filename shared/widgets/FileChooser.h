#pragma once
// The suite's one file and folder chooser: Qt's own file dialog (never the
// desktop's) set up from what a Windows file dialog is given (filter string,
// default extension, a stored start path, a remembered folder) and run
// through a DialogRunner, so tests answer it like any other dialog. Paths in
// and out are stored (Windows) paths.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "shared/widgets/DialogRunner.h"

class QFileDialog;
class QWidget;

namespace korvane {
inline namespace widgets {

enum class ChooserMode { Open, Save, Folder };

// Where a chooser keeps its last folder: the caller's store (a registry
// value, a setting). Either function may be empty.
struct FolderMemory {
  std::function<std::string()> read;  // a stored folder, "" when none
  std::function<void(const std::string&)>
      write;  // the chosen file's folder (the folder itself in Folder mode)
};

struct FileChooser {
  ChooserMode mode = ChooserMode::Open;
  QString caption;           // empty: "Open", "Save As" or "Select Folder", as Windows titles them
  QString filter;            // the Windows form, "Name (*.x)|*.x|All Files (*.*)|*.*||" (FileFilter.h)
  QString defaultExtension;  // without the dot; a typed name without an extension gets it
  // The dialog opens in `folder`, else in the memory's folder, else in the
  // process's current folder (the first of them that exists).
  std::string folder;
  // A proposed file: a name, or a path whose folder (when it exists) opens instead.
  std::string file;
  bool askOverwrite = false;  // Save: an existing file is replaced only after "Yes"
  // The stored paths in and out (and in the memory) are UTF-8, keeping every
  // character, as the wide programs hold them; else Windows-1252.
  bool utf8Paths = false;
  FolderMemory memory;
};

// Sets `dialog` up as `chooser` says (a dialog that adds controls of its own
// is set up the same way).
void PrepareFileDialog(QFileDialog& dialog, const FileChooser& chooser);
// Runs a prepared dialog through `run` and remembers the folder. The chosen
// path; nullopt on Cancel. "No" to the overwrite question goes back to the dialog.
std::optional<std::string> RunFileDialog(const DialogRunner& run, QFileDialog& dialog,
                                         const FileChooser& chooser);
// Both, on a dialog of its own.
std::optional<std::string> ChooseFile(const DialogRunner& run, QWidget* parent, const FileChooser& chooser);

}  // namespace widgets
}  // namespace korvane
