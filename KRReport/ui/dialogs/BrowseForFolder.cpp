#include "KRReport/ui/dialogs/BrowseForFolder.h"

#include <QFileDialog>
#include <filesystem>

#include "platform/files/WindowsPath.h"
#include "platform/text/Windows1252.h"

namespace krreport {

QString BrowseForFolder(const korvane::DialogRunner& run, QWidget* owner, const QString& title,
                        const QString& storedStart) {
  const std::string stored = platform::utf16ToWindows1252(storedStart.toStdU16String());
  std::error_code error;
  const std::filesystem::path native = platform::nativePath(stored);
  // A starting folder that does not exist gives the process's current folder.
  const QString start = std::filesystem::is_directory(native, error)
                            ? QString::fromStdString(native.string())
                            : QString::fromStdString(std::filesystem::current_path(error).string());
  QFileDialog dialog(owner, title, start);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return storedStart;
  return QString::fromStdU16String(
      platform::windows1252ToUtf16(platform::storedPath(dialog.selectedFiles().front().toStdString())));
}

}  // namespace krreport
