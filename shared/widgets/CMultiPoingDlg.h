#pragma once
// "Multi Points": a transducer's calibration table edited in a point grid.
// The dialog works on a copy of the points and writes the transducer on OK
// only (zero voltage from the first point, full scale from the last).

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "shared/calibration/MULTIPOINTS_T.h"

class QPushButton;

namespace korvane {
inline namespace calibration {
class OLoadCell;
}
inline namespace widgets {

class CMultiPointCtrl;
class CPointDlg;

class CMultiPoingDlg : public QDialog {
  Q_OBJECT

 public:
  // `unitName` is the transducer's tension unit ("LBF", "N", ...).
  CMultiPoingDlg(OLoadCell& loadCell, const QString& unitName, QWidget* parent = nullptr);

  CMultiPointCtrl* List() const { return m_pList; }
  const std::vector<MULTIPOINTS_T>& Points() const { return m_aryPoints; }
  // How "Add Point" runs its point dialog; a test answers it without a loop.
  std::function<int(CPointDlg&)> m_runPointDialog;

  void OnAddPoint();
  void OnDelPoint();
  void accept() override;

 private:
  void FillList();
  void ReadListIntoPoints();

  OLoadCell& m_loadCell;
  CMultiPointCtrl* m_pList;
  std::vector<MULTIPOINTS_T> m_aryPoints;
};

}  // namespace widgets
}  // namespace korvane
