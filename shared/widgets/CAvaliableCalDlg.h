#pragma once
// "Select available calibraions": tick the transducers to import or export.
// OK stores each row's tick as its transducer's export mark and needs at
// least one ticked row.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QCheckBox;
class QTableWidget;

namespace korvane {
inline namespace calibration {
class OLoadCell;
class CTransducer;
}  // namespace calibration
}  // namespace korvane

namespace korvane {
inline namespace widgets {

class CAvaliableCalDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAvaliableCalDlg(QWidget* parent = nullptr);

  // One row: a transducer's name, its kind's name and its export mark.
  struct Choice {
    QString name;
    QString type;
    std::int32_t* mark;
  };

  // The transducers of one kind (0 to 3; other kinds are ignored), listed in
  // kind order. Call before the dialog is shown; the dialog owns none of them.
  void SetLoadCells(const std::vector<korvane::OLoadCell*>& loadCells, int kind);
  // The pressure program's: `type` names the kind ("Analog", "Digital").
  void SetTransducers(const std::vector<korvane::CTransducer*>& transducers, int kind, const QString& type);

  QTableWidget* List() const { return m_pList; }
  QCheckBox* SelectAllBox() const { return m_pSelectAll; }

  void OnSelectAll();
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();

  std::array<std::vector<Choice>, 4> m_aryChoices;
  QTableWidget* m_pList;
  QCheckBox* m_pSelectAll;
  int m_bSelectAll = 1;
  bool m_bFilled = false;
};

}  // namespace widgets
}  // namespace korvane
