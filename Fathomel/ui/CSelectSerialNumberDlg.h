#pragma once
// "Select Tool": the operator picks one of several line-thickness units by
// serial number.

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace fathomel {

class CMatTool;

class CSelectSerialNumberDlg : public QDialog {
 public:
  explicit CSelectSerialNumberDlg(const std::vector<std::string>& serials, QWidget* parent = nullptr);
  // The selected serial number after OK; empty when none is selected.
  std::string GetSelected() const;
  QListWidget* List() const { return m_pList; }

  // Runs the dialog: the selection on OK, nullopt on Cancel.
  static std::optional<std::string> Choose(const std::vector<std::string>& serials,
                                           QWidget* parent = nullptr);

 private:
  QListWidget* m_pList;
};

// Makes `unit` ask the operator through the dialog when several units are connected.
void InstallSerialChooser(CMatTool& unit, QWidget* parent = nullptr);

}  // namespace fathomel
