#pragma once
// "Data Type Select": eleven radio buttons in one group, one per data type in
// data type order, with OK and Cancel. The selection (-1 at construction)
// checks the radio at its position; clicking a radio sets it at once.

#include <QDialog>

class QButtonGroup;

namespace scrivo {

class ChannelSettings;

class CDataTypeSelectDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 138;

  explicit CDataTypeSelectDlg(QWidget* parent = nullptr);

  // Checks the radio of m_nSelection (none for a value outside 0 to 10).
  int exec() override;
  QButtonGroup* Radios() const { return m_pRadios; }

  int m_nSelection = -1;

 private:
  QButtonGroup* m_pRadios;
};

// The data type menu command: runs the dialog on the running data type; OK
// with another type keeps it for the next start (restart box, event line).
void OnDataTypeCommand(QWidget* parent, ChannelSettings& settings);

}  // namespace scrivo
