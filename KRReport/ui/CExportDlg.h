#pragma once
// The Export Properties dialog: which columns the prompted export writes, in
// which units, and the header line above them. Controls are named by their
// control ids.

#include <QDialog>
#include <string>

#include "KRReport/export/PromptedExport.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace krreport {

class CExportDlg : public QDialog {
 public:
  explicit CExportDlg(QWidget* parent = nullptr);

  // Fills the controls from the members, then the unit lists of the elapsed
  // time and of the quantities the data kind offers, each on its first unit.
  void OnInitDialog();
  // Controls to members (save) or members to controls.
  void DoDataExchange(bool save);
  int DoModal();
  void accept() override;

  // Line 2 of the prompted export from the choices.
  std::string BuildColumnHeader(const PressureNames& names) const {
    return krreport::BuildColumnHeader(m_choices, m_nDataKind, names);
  }

  ExportChoices m_choices;
  std::int32_t m_nDataKind = 1;

 private:
  struct Pair {
    QCheckBox* check;
    QComboBox* units;
  };
  QCheckBox* AddCheck(const char* text, int id);
  QComboBox* AddCombo(int id);
  Pair AddRow(const char* text, int checkId, int comboId);

  QLineEdit* m_pHeader = nullptr;
  QCheckBox* m_pTime = nullptr;
  QCheckBox* m_pDate = nullptr;
  Pair m_elapsed{};
  // Per quantity: its row and where its tick and unit live in the choices.
  struct Row {
    Pair controls;
    std::int32_t ExportChoices::*ticked;
    std::int32_t ExportChoices::*unit;
  };
  std::vector<Row> m_rows;
};

}  // namespace krreport
