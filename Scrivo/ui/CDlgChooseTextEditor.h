#pragma once
// "Choose Text Editor": the editor's path, typed or picked with "Browse ...".

#include <QDialog>
#include <string>

#include "shared/widgets/DialogRunner.h"

class QLineEdit;

namespace scrivo {

class CDlgChooseTextEditor : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 161;
  // Editors here carry no ".exe", so both types take every file.
  static constexpr const char* kFilter = "Text Editor (*)|*|ALL Files (*)|*||";

  // `runFileDialog` runs the file dialog of "Browse ...".
  explicit CDlgChooseTextEditor(QWidget* parent = nullptr,
                                korvane::DialogRunner runFileDialog = korvane::ModalRunner());
  int exec() override;
  void OnBrowse();
  QLineEdit* Edit() const { return m_edit; }

  std::string m_strTextEditor;  // stored form

 private:
  void accept() override;

  korvane::DialogRunner m_runFileDialog;
  QLineEdit* m_edit = nullptr;
};

}  // namespace scrivo
