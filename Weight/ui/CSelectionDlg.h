#pragma once
// "Transducer Selection": which transducer of the calibration file is
// current, and its sheave settings (analog) or line size and diameter (load
// pins, slicklines). Works on the file read at construction; OK and
// "Calibrate..." write it.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "shared/calibration/CalFile.h"
#include "shared/widgets/TransducerListView.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace heftor {

using korvane::CClassListBox;
using korvane::TransducerListView;

class CSelectionDlg : public QDialog {
  Q_OBJECT

 public:
  CSelectionDlg(std::string calibrationPath, QWidget* parent = nullptr);

  bool CalibrateRequested() const { return m_bCalibrate; }
  korvane::CalFile& File() { return m_file; }
  CClassListBox* List() const { return m_pList; }

  void OnInitDialog();
  void OnSelchangeList();
  void OnInlineTens();
  void OnCalibrate();
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();
  // (kind, index) of a list line; kind 4 for a header or no line.
  std::pair<std::uint32_t, int> MapLine(int line) const;
  int LineOf(std::uint32_t kind, int index) const;
  void ShowSettings();
  bool StoreSettings();
  void WriteFile();

  std::string m_strPath;
  korvane::CalFile m_file;
  std::unique_ptr<TransducerListView> m_pView;  // over m_pList and m_pCurrent
  std::uint32_t m_nShownKind = 0;
  int m_nShownIndex = 0;
  bool m_bCalibrate = false;
  bool m_bInitialised = false;
  CClassListBox* m_pList;
  QLabel* m_pCurrent;
  QLabel* m_pSheaveLabel;
  QLineEdit* m_pSheave;
  QCheckBox* m_pInline;
  QLabel* m_pEntryLabel;
  QComboBox* m_pEntry;
};

}  // namespace heftor
