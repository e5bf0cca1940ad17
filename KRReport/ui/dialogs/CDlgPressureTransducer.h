#pragma once
// "Pressure Transducer": the transducer's text and its calibration date as
// the job box shows them. OK takes both texts without their leading blanks.

#include <QDialog>
#include <QString>

#include "shared/widgets/DialogRunner.h"

class QLineEdit;

namespace krreport {

class CDlgPressureTransducer : public QDialog {
  Q_OBJECT

 public:
  explicit CDlgPressureTransducer(QWidget* parent = nullptr);

  // Puts both texts into their edits, then runs the dialog through `run`.
  int DoModal(const korvane::DialogRunner& run);
  void accept() override;

  QString m_strTransducer;
  QString m_strCalibratedOn;

 private:
  QLineEdit* m_pTransducer;
  QLineEdit* m_pCalibratedOn;
};

}  // namespace krreport
