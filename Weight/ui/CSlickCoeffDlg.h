#pragma once
// "Setup SlickLine Coefficients": the slickline diameters with their
// polynomial coefficients and displacement; the full-scale tension of each is
// the polynomial at its displacement, truncated. OK writes the list into the
// calibration file.

#include <QDialog>
#include <array>
#include <string>

#include "shared/calibration/CalFile.h"

class QLineEdit;
class QListWidget;

namespace heftor {

class CSlickCoeffDlg : public QDialog {
  Q_OBJECT

 public:
  CSlickCoeffDlg(std::string calibrationPath, QWidget* parent = nullptr);

  static double FullScaleTension(const korvane::OSlickCoeff& entry);

  const korvane::SlickCoeffList& Entries() const { return m_aryEntries; }
  QListWidget* List() const { return m_pList; }

  void OnInitDialog();
  void OnSelchangeList();
  void OnAdd();
  void OnNew();
  void OnDelete();
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowEntry(const korvane::OSlickCoeff& entry);
  // The shown numbers into `entry`; false after the framework's message.
  bool ReadNumbers(korvane::OSlickCoeff& entry);
  // The shown fields into the entry shown before (the diameter only when accepted).
  bool StoreShown();

  std::string m_strPath;
  korvane::SlickCoeffList m_aryEntries;
  int m_nShown = -1;
  bool m_bInitialised = false;
  QListWidget* m_pList;
  QLineEdit *m_pDiameter, *m_pDisplacement, *m_pFullScale;
  std::array<QLineEdit*, 5> m_aryCoeff{};
};

}  // namespace heftor
