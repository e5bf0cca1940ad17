/*
 * Extends Qt's file dialog with a preview column and wraps it in a function that picks a logo. The
 * constructor stores the chooser settings, prepares the dialog from them and then adds the column.
 * From then on selection_ and preview_ decide what the pane shows: one handler updates the path,
 * the other the switch.
 */
#include "gauges/framework/widgets/CPreviewFileDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "gauges/framework/CEMFStatic.h"
#include "shared/widgets/FileChooser.h"

namespace gauges {
inline namespace widgets {

namespace {

// A free function, so that chooser_ can be filled in the initialiser list, before the constructor
// body passes it to PrepareFileDialog.
korvane::FileChooser PreviewChooser(bool open, const QString& defaultExtension,
                                    const std::string& initialFile, const QString& filter) {
  korvane::FileChooser chooser;
  chooser.mode = open ? korvane::ChooserMode::Open : korvane::ChooserMode::Save;
  chooser.filter = filter;
  chooser.defaultExtension = defaultExtension;
  chooser.file = initialFile;
  chooser.askOverwrite = true;
  return chooser;
}

constexpr const char* kLogoFilter =
    "Logo Files (*.emf, *.jpeg, *.png)|*.emf;*.jpg;*.png|All Files (*.*)|*.*||";

}  // namespace

CPreviewFileDlg::CPreviewFileDlg(bool open, const QString& defaultExtension, const std::string& initialFile,
                                 const QString& filter, QWidget* parent)
    : QFileDialog(parent), chooser_(PreviewChooser(open, defaultExtension, initialFile, filter)) {
  setObjectName("101");
  korvane::PrepareFileDialog(*this, chooser_);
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
    // Columns count from 0, so columnCount() is the first free one: in a grid of 3 columns and 4
    // rows the preview goes into column 3 and spans all 4 rows.
    grid->addLayout(side, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  connect(this, &QFileDialog::currentChanged, this, &CPreviewFileDlg::OnFileNameChange);
  connect(check_, &QCheckBox::clicked, this, &CPreviewFileDlg::OnPreviewClicked);
}

// The path is remembered even while the preview is off, so that switching it on later can show the
// file already selected.
void CPreviewFileDlg::OnFileNameChange(const QString& path) {
  selection_ = path;
  if (preview_) pane_->ShowFile(path.toStdString());
}

// Flips preview_ and sets the box to match, so a direct call works as well as a click. After a
// click the box has already changed, and setChecked does nothing; it does not emit clicked, so
// there is no recursion.
void CPreviewFileDlg::OnPreviewClicked() {
  preview_ = !preview_;
  check_->setChecked(preview_);
  if (!preview_) {
    pane_->Clear();
  } else if (!selection_.isEmpty()) {
    pane_->ShowFile(selection_.toStdString());
  }
}

std::optional<std::string> RunLogoFileDialog(const std::string& current, QWidget* parent,
                                             const korvane::DialogRunner& run) {
  // The dialog lives only for this call, and the chooser reference passed on points into it.
  CPreviewFileDlg dialog(true, "emf", current, QString::fromLatin1(kLogoFilter), parent);
  return korvane::RunFileDialog(run, dialog, dialog.Chooser());
}

}  // namespace widgets
}  // namespace gauges
