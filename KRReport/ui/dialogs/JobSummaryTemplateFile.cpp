#include "KRReport/ui/dialogs/JobSummaryTemplateFile.h"

#include <QFileDialog>

#include "KRReport/comments/CGraphCommentsCollect.h"
#include "platform/files/WindowsPath.h"

namespace krreport {

std::string TemplateInitialName(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return path;
  const std::string name = path.substr(slash + 1);
  return name.empty() || name.find_first_of("#%;/\\") != std::string::npos ? std::string() : path;
}

bool ChooseJobSummaryTemplate(const korvane::DialogRunner& run, QWidget* parent, std::string& path,
                              bool open) {
  QFileDialog dialog(
      parent, open ? QObject::tr("Open Job Summary Template") : QObject::tr("Save Job Summary Template"));
  dialog.setNameFilters(korvane::DialogFilter(QString::fromLatin1(CGraphCommentsCollect::kFileFilter) +
                                              QStringLiteral("|*.krc|All Files (*.*)|*.*||"))
                            .split(QStringLiteral(";;")));
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("krc"));
  const std::string initial = TemplateInitialName(path);
  if (!initial.empty()) {
    dialog.selectFile(QString::fromStdString(platform::nativePath(initial).string()));
  } else if (const std::size_t slash = path.find_last_of('\\'); slash != std::string::npos) {
    dialog.setDirectory(QString::fromStdString(platform::nativePath(path.substr(0, slash)).string()));
  }
  if (run(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = platform::storedPath(dialog.selectedFiles().front().toStdString());
  return true;
}

}  // namespace krreport
