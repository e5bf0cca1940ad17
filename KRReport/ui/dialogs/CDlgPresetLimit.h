#pragma once
// "Preset Limit": picks one value from a list of presets the caller supplies.
// The list stands open under its text field (a simple combo box, 1197);
// choosing a row puts it into the text, a double click also closes with OK.

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace krreport {

class CDlgPresetLimit : public QDialog {
  Q_OBJECT

 public:
  // The caller fills `m_aryPresets` and `m_strText`, calls OnInitDialog,
  // runs the dialog and reads `m_strText` after OK.
  explicit CDlgPresetLimit(QWidget* parent = nullptr);

  void OnInitDialog();
  void accept() override;

  QStringList m_aryPresets;
  QString m_strText;

  QLineEdit* TextField() const { return m_editText; }
  QListWidget* List() const { return m_list; }

 private:
  QLineEdit* m_editText;
  QListWidget* m_list;
};

}  // namespace krreport
