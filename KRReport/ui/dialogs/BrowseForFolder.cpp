#include "KRReport/ui/dialogs/BrowseForFolder.h"

#include "KRReport/files/ReportPaths.h"
#include "shared/widgets/FileChooser.h"

namespace krreport {

std::optional<QString> BrowseForFolder(const korvane::DialogRunner& run, QWidget* owner, const QString& title,
                                       const QString& storedStart) {
  korvane::FileChooser chooser;
  chooser.mode = korvane::ChooserMode::Folder;
  chooser.caption = title;
  // A starting folder that does not exist gives the process's current folder.
  chooser.utf8Paths = true;
  chooser.folder = storedStart.toStdString();
  const std::optional<std::string> chosen = korvane::ChooseFile(run, owner, chooser);
  if (!chosen) return std::nullopt;
  return PathText(*chosen);
}

}  // namespace krreport
