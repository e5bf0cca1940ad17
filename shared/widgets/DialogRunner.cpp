#include "shared/widgets/DialogRunner.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/files/WindowsPath.h"

namespace korvane {
inline namespace widgets {

DialogRunner ModalRunner() {
  return [](QDialog& dialog) { return dialog.exec(); };
}

std::string ChooseStoredFile(const DialogRunner& run, QWidget* parent, bool save, const QString& filter,
                             const QString& suffix, const std::string& startPath) {
  QFileDialog dialog(parent, QString(),
                     QString::fromStdString(platform::nativePath(platform::storedFolder(startPath)).string()),
                     filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(suffix);
  if (run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return platform::storedPath(dialog.selectedFiles().front().toStdString());
}

QString DialogFilter(const QString& windowsFilter) {
  const QStringList parts = windowsFilter.split('|');
  QStringList names;
  for (int k = 0; k < parts.size(); k += 2) {
    if (!parts[k].isEmpty()) names << parts[k];
  }
  return names.join(";;");
}

}  // namespace widgets
}  // namespace korvane
