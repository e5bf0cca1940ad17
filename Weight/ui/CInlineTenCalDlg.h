#pragma once
// "Setup Inline Tension Line Size": the braided line sizes of load-pin
// transducers. "Calculate" works out the offset, angle, downward force and
// ratio of tension from the width, distance and tension; OK writes the list
// into the calibration file.

#include <QDialog>
#include <string>

#include "shared/calibration/CalFile.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;

namespace heftor {

class CInlineTenCalDlg : public QDialog {
  Q_OBJECT

 public:
  CInlineTenCalDlg(std::string calibrationPath, QWidget* parent = nullptr);

  const korvane::InlineTenCalList& Entries() const { return m_aryEntries; }
  QListWidget* List() const { return m_pList; }

  void OnInitDialog();
  void OnSelchangeList();
  bool OnCalculate();
  void OnNew();
  void OnAdd();
  void OnDel();
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* AddEdit(int id, bool readOnly);
  void ShowEntry(const korvane::OInlineTenCal& entry);
  // The shown fields into `entry`; false after the framework's message.
  bool ReadEntry(korvane::OInlineTenCal& entry);

  std::string m_strPath;
  korvane::InlineTenCalList m_aryEntries;
  bool m_bInitialised = false;
  QListWidget* m_pList;
  QGroupBox* m_pGroup;
  QLineEdit *m_pLabel, *m_pWidth, *m_pDistance, *m_pOffset, *m_pAngle, *m_pDownward, *m_pRatio, *m_pFullScale;
  QComboBox* m_pTension;
};

}  // namespace heftor
