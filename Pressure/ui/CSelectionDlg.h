#pragma once
// "Transducer Selection": the current transducer chosen from the program's
// list (analog, digital and the Quartzdyne coefficient files). OK makes the
// choice current and saves the list; "Calibrate..." saves and closes with
// Cancel, asking the caller for the transducer dialog.

#include <QDialog>
#include <memory>
#include <string>

#include "Pressure/TransducerGroups.h"
#include "shared/widgets/TransducerListView.h"

class QPushButton;

namespace baromix {

using korvane::TransducerListView;

class CSelectionDlg : public QDialog {
  Q_OBJECT

 public:
  CSelectionDlg(const std::string& applicationName, const std::string& calibrationPath,
                QWidget* parent = nullptr);
  ~CSelectionDlg() override;

  bool CalibrateRequested() const { return m_bCalibrate; }
  int CurrentKind() const { return m_nKind; }
  int CurrentIndex() const { return m_nIndex; }
  korvane::CClassListBox* List() const { return m_pBox; }
  QPushButton* CalibrateButton() const { return m_pCalibrate; }

  void OnSelchange();
  void OnCalibrate();
  void accept() override;

 private:
  void Save();

  std::string m_strApplicationName;
  std::string m_strCalibrationPath;
  std::unique_ptr<korvane::CCalibPressure> m_pWorking;
  int m_nKind = 0, m_nIndex = 0;
  int m_nKindAtOpening = 0, m_nIndexAtOpening = 0;
  bool m_bCalibrate = false;
  korvane::CClassListBox* m_pBox;
  TransducerListView m_view;
  QPushButton* m_pCalibrate;
};

}  // namespace baromix
