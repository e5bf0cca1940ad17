#include "KRReport/ui/dialogs/BrowseForFolder.h"

#include "platform/text/Windows1252.h"
#include "shared/widgets/FileChooser.h"

namespace krreport {

std::optional<QString> BrowseForFolder(const korvane::DialogRunner& run, QWidget* owner, const QString& title,
                                       const QString& storedStart) {
  korvane::FileChooser chooser;
  chooser.mode = korvane::ChooserMode::Folder;
  chooser.caption = title;
  // A starting folder that does not exist gives the process's current folder.
  chooser.folder = platform::utf16ToWindows1252(storedStart.toStdU16String());
  const std::optional<std::string> chosen = korvane::ChooseFile(run, owner, chooser);
  if (!chosen) return std::nullopt;
  return QString::fromStdU16String(platform::windows1252ToUtf16(*chosen));
}

}  // namespace krreport
