#include "gauges/framework/widgets/CPreviewFileDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "gauges/framework/CEMFStatic.h"
#include "platform/files/WindowsPath.h"

namespace gauges {
inline namespace widgets {

QStringList CPreviewFileDlg::NameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString patterns = parts[i + 1];
    filters << parts[i] + " (" + patterns.replace(';', ' ') + ")";
  }
  return filters;
}

CPreviewFileDlg::CPreviewFileDlg(bool open, const QString& defaultExtension, const QString& initialFile,
                                 const QString& filter, QWidget* parent)
    : QFileDialog(parent) {
  setObjectName("101");
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  setDefaultSuffix(defaultExtension);
  setNameFilters(NameFilters(filter));
  if (!initialFile.isEmpty()) selectFile(initialFile);
  auto* side = new QVBoxLayout;
  check_ = new QCheckBox("&Preview", this);
  check_->setObjectName("1105");
  check_->setChecked(preview_);
  pane_ = new CEMFStatic(this);
  pane_->setObjectName("1106");
  pane_->setMinimumSize(160, 160);
  side->addWidget(check_);
  side->addWidget(pane_, 1);
  // The pane sits in a column of its own at the right, so it keeps its place as the dialog resizes.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addLayout(side, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  connect(this, &QFileDialog::currentChanged, this, &CPreviewFileDlg::OnFileNameChange);
  connect(check_, &QCheckBox::clicked, this, &CPreviewFileDlg::OnPreviewClicked);
}

void CPreviewFileDlg::OnFileNameChange(const QString& path) {
  selection_ = path;
  if (preview_) pane_->ShowFile(path.toStdString());
}

void CPreviewFileDlg::OnPreviewClicked() {
  preview_ = !preview_;
  check_->setChecked(preview_);
  if (!preview_) {
    pane_->Clear();
  } else if (!selection_.isEmpty()) {
    pane_->ShowFile(selection_.toStdString());
  }
}

std::optional<std::string> RunLogoFileDialog(const std::string& current, QWidget* parent) {
  const QString initial =
      current.empty() ? QString() : QString::fromStdString(platform::nativePath(current).string());
  CPreviewFileDlg dialog(true, "emf", initial,
                         "Logo Files (*.emf, *.jpeg, *.png)|*.emf;*.jpg;*.png|All Files (*.*)|*.*||", parent);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return platform::storedPath(dialog.selectedFiles().front().toStdString());
}

}  // namespace widgets
}  // namespace gauges
