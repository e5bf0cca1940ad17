#pragma once
// The file-open dialog with a picture preview pane beside the file list: the
// "&Preview" check box shows the selected file in the pane while it is ticked
// (on at construction) and clears the pane when it is not.

#include <QFileDialog>
#include <optional>
#include <string>

class QCheckBox;

namespace gauges {

class CEMFStatic;

inline namespace widgets {

class CPreviewFileDlg : public QFileDialog {
 public:
  // `filter` in the suite's form "Text|patterns|Text|patterns||".
  CPreviewFileDlg(bool open, const QString& defaultExtension, const QString& initialFile,
                  const QString& filter, QWidget* parent = nullptr);

  bool PreviewOn() const { return preview_; }
  QCheckBox* PreviewCheck() const { return check_; }
  CEMFStatic* PreviewPane() const { return pane_; }
  // The pane follows a newly selected file while the preview is on.
  void OnFileNameChange(const QString& path);
  void OnPreviewClicked();

  // The suite's filter string as Qt's name filters.
  static QStringList NameFilters(const QString& filter);

 private:
  CEMFStatic* pane_ = nullptr;
  QCheckBox* check_ = nullptr;
  QString selection_;
  bool preview_ = true;
};

// The appearance dialog's logo picker; nullopt when cancelled, else the chosen file as a stored path.
std::optional<std::string> RunLogoFileDialog(const std::string& current, QWidget* parent);

}  // namespace widgets
}  // namespace gauges
