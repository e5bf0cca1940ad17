#pragma once
// "Select available calibraions": tick the transducers to import or export.
// OK stores each row's tick as its transducer's export mark and needs at
// least one ticked row.

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QTableWidget;

namespace korvane {
inline namespace calibration {
class OLoadCell;
}
}  // namespace korvane

namespace heftor {

class CAvaliableCalDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAvaliableCalDlg(QWidget* parent = nullptr);

  // The transducers of one kind (0 to 3; other kinds are ignored). Call
  // before the dialog is shown; the dialog owns none of them.
  void SetLoadCells(const std::vector<korvane::OLoadCell*>& loadCells, int kind);

  QTableWidget* List() const { return m_pList; }
  QCheckBox* SelectAllBox() const { return m_pSelectAll; }

  void OnSelectAll();
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();

  std::array<std::vector<korvane::OLoadCell*>, 4> m_aryLoadCells;
  QTableWidget* m_pList;
  QCheckBox* m_pSelectAll;
  int m_bSelectAll = 1;
  bool m_bFilled = false;
};

}  // namespace heftor
