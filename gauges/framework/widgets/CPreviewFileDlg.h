#pragma once
// The file-open dialog with a picture preview pane beside the file list: the
// "&Preview" check box shows the selected file in the pane while it is ticked
// (on at construction) and clears the pane when it is not.

#include <QFileDialog>
#include <optional>
#include <string>

#include "shared/widgets/FileChooser.h"

class QCheckBox;

namespace gauges {

class CEMFStatic;

inline namespace widgets {

class CPreviewFileDlg : public QFileDialog {
 public:
  // `filter` in the suite's form "Text|patterns|Text|patterns||", `initialFile` a stored path (or "").
  CPreviewFileDlg(bool open, const QString& defaultExtension, const std::string& initialFile,
                  const QString& filter, QWidget* parent = nullptr);

  // How the dialog was set up; RunFileDialog takes it.
  const korvane::FileChooser& Chooser() const { return chooser_; }
  bool PreviewOn() const { return preview_; }
  QCheckBox* PreviewCheck() const { return check_; }
  CEMFStatic* PreviewPane() const { return pane_; }
  // The pane follows a newly selected file while the preview is on.
  void OnFileNameChange(const QString& path);
  void OnPreviewClicked();

 private:
  korvane::FileChooser chooser_;
  CEMFStatic* pane_ = nullptr;
  QCheckBox* check_ = nullptr;
  QString selection_;
  bool preview_ = true;
};

// The logo picker of the appearance dialogs, proposing `current` (stored); nullopt when cancelled, else
// the chosen file as a stored path.
std::optional<std::string> RunLogoFileDialog(const std::string& current, QWidget* parent,
                                             const korvane::DialogRunner& run = korvane::ModalRunner());

}  // namespace widgets
}  // namespace gauges
