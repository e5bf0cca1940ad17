#include "KRReport/ui/ReportFileChoosers.h"

#include <QFileDialog>
#include <filesystem>

#include "KRReport/ui/FrameProfile.h"
#include "platform/files/WindowsPath.h"
#include "shared/registry/ORegistry.h"
#include "shared/widgets/DialogRunner.h"

namespace krreport {
namespace {

const std::string kChooserKey = std::string(kProfileKey) + "\\Choosers";

std::string RememberedFolder(ChooserIdentity identity) {
  korvane::ORegistry key(platform::HKEY_CURRENT_USER, kChooserKey, true);
  std::string folder;
  if (key.GetKey()) key.QueryStringQuiet(ChooserGuid(identity), folder);
  return folder.empty() ? folder : platform::nativePath(folder).string();
}

void RememberFolder(ChooserIdentity identity, const std::string& file) {
  korvane::ORegistry key(platform::HKEY_CURRENT_USER, kChooserKey, false);
  if (key.GetKey())
    key.SetString(ChooserGuid(identity), platform::storedPath(std::filesystem::path(file).parent_path()));
}

}  // namespace

bool ReportFileChoosers::Run(QFileDialog& dialog, ChooserIdentity identity, const ChooserStart& start,
                             std::string& path) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDirectory(QString::fromStdString(start.folder));
  if (!start.file.empty()) dialog.selectFile(QString::fromStdString(start.file));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().first().toStdString();
  RememberFolder(identity, path);
  return true;
}

bool ReportFileChoosers::ChooseDataFile(std::string& path, bool open, ChooserIdentity memory) {
  if (!open) memory = ChooserIdentity::Open;
  QFileDialog dialog(m_owner);
  if (open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Data files (*.krg *.krr)"), QStringLiteral("QMR files (*.krm)")});
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Report files (*.krg)"));
    dialog.setDefaultSuffix(QStringLiteral("krg"));
  }
  return Run(dialog, memory, StartOfDataChooser(RememberedFolder(memory)), path);
}

bool ReportFileChoosers::ChooseLogo(std::string& logoPath) {
  QFileDialog dialog(m_owner, QStringLiteral("Select Logo"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(
      {QStringLiteral("Logo (*.png *.jpg *.emf *.gif *.bmp *.tif *.tiff)"), QStringLiteral("All files (*)")});
  return Run(dialog, ChooserIdentity::Logo,
             StartOfLogoChooser(logoPath, RememberedFolder(ChooserIdentity::Logo)), logoPath);
}

bool ReportFileChoosers::ChooseReportTemplate(std::string& path, bool open) {
  QFileDialog dialog(m_owner);
  dialog.setNameFilter(QStringLiteral("Report Template (*.kpt)"));
  if (open) {
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("kpt"));
  }
  return Run(dialog, ChooserIdentity::ReportTemplate,
             StartOfTemplateChooser(path, open, RememberedFolder(ChooserIdentity::ReportTemplate)), path);
}

bool ReportFileChoosers::ChooseExportFile(std::string& path, const std::string& proposed,
                                          const char* extension, const char* filter) {
  QFileDialog dialog(m_owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters(
      korvane::widgets::DialogFilter(QString::fromLatin1(filter)).split(QStringLiteral(";;")));
  dialog.setDefaultSuffix(QString::fromLatin1(extension));
  if (!proposed.empty()) {
    const std::filesystem::path native = platform::nativePath(proposed);
    dialog.setDirectory(QString::fromStdString(native.parent_path().string()));
    dialog.selectFile(QString::fromStdString(native.filename().string()));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = dialog.selectedFiles().first().toStdString();
  return true;
}

}  // namespace krreport
