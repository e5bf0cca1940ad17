#pragma once
// "Multi Points": a transducer's calibration table edited in a point grid.
// The dialog works on a copy of the points and writes the transducer on OK
// only (zero voltage from the first point, full scale from the last). The
// weight program edits an OLoadCell; the pressure program gives its points
// and how to store them, with its own template id and value heading.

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
  // What differs between the programs' forms of the dialog.
  struct Form {
    QString templateId;    // "175"
    QString valueHeading;  // "Tension ( LBF )"
    int delPointId = 1240;
    QString pointLabel = "Tension Value:";  // the point dialog's value field
  };
  using StorePoints = std::function<void(const std::vector<MULTIPOINTS_T>&)>;

  // `unitName` is the transducer's tension unit ("LBF", "N", ...).
  CMultiPoingDlg(OLoadCell& loadCell, const QString& unitName, QWidget* parent = nullptr);
  // `store` takes the table on OK, ordered by rising voltage.
  CMultiPoingDlg(std::vector<MULTIPOINTS_T> points, const Form& form, StorePoints store,
                 QWidget* parent = nullptr);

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

  StorePoints m_store;
  QString m_strPointLabel;
  CMultiPointCtrl* m_pList;
  std::vector<MULTIPOINTS_T> m_aryPoints;
};

}  // namespace widgets
}  // namespace korvane
