#pragma once
// "Choose Text Editor": the editor's path, typed or picked with "Browse ...".

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;

namespace scrivo {

class CDlgChooseTextEditor : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 161;
  static constexpr const char* kFilter = "Text Editor (*.exe) |*.exe|ALL Files (*.*)|*.*||";
  // The file dialog of "Browse ...": the chosen file's path, empty when cancelled.
  using FilePicker = std::function<QString(QWidget* parent, const QString& start)>;

  explicit CDlgChooseTextEditor(QWidget* parent = nullptr, FilePicker picker = {});
  int exec() override;
  void OnBrowse();
  QLineEdit* Edit() const { return m_edit; }

  std::string m_strTextEditor;  // stored form

 private:
  void accept() override;

  FilePicker m_picker;
  QLineEdit* m_edit = nullptr;
};

}  // namespace scrivo
