/*
 * Asks for a job summary template path through the shared file chooser, to open or to save. The
 * path passed in sets the starting point, as a preset file or, failing that, as a folder.
 */
#include "KRReport/ui/dialogs/JobSummaryTemplateFile.h"

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "platform/files/WindowsPath.h"
#include "shared/widgets/FileChooser.h"

namespace krreport {

std::string TemplateInitialName(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return path;
  const std::string name = path.substr(slash + 1);
  return name.empty() || name.find_first_of("#%;/\\") != std::string::npos ? std::string() : path;
}

bool ChooseJobSummaryTemplate(const korvane::DialogRunner& run, QWidget* parent, std::string& path,
                              bool open) {
  korvane::FileChooser chooser;
  chooser.mode = open ? korvane::ChooserMode::Open : korvane::ChooserMode::Save;
  chooser.caption =
      open ? QObject::tr("Open Job Summary Template") : QObject::tr("Save Job Summary Template");
  chooser.filter = QString::fromLatin1(CGraphCommentsCollect::kFileFilter) +
                   QStringLiteral("|*.krc|All Files (*.*)|*.*||");
  chooser.defaultExtension = QStringLiteral("krc");
  chooser.file = TemplateInitialName(path);
  if (chooser.file.empty()) chooser.folder = platform::storedFolder(path);
  chooser.askOverwrite = true;
  chooser.utf8Paths = true;
  const std::optional<std::string> chosen = korvane::ChooseFile(run, parent, chooser);
  // Cancelling leaves the caller's path unchanged.
  if (!chosen) return false;
  path = *chosen;
  return true;
}

}  // namespace krreport
