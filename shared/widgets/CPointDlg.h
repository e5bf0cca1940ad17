#pragma once
// "Add New Point": a calibration point's tension, voltage and comment.

#include <QDialog>
#include <QString>

class QLineEdit;

namespace korvane {
inline namespace widgets {

class CPointDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CPointDlg(QWidget* parent = nullptr, const QString& valueLabel = "Tension Value:");

  double m_dTension = 0.0;
  double m_dVoltage = 0.0;
  QString m_strComment;

  // Takes both numbers; a field that is not a number keeps the dialog open
  // with "Please enter a number.".
  void accept() override;

 private:
  QLineEdit* m_pTension;
  QLineEdit* m_pVoltage;
  QLineEdit* m_pComment;
};

}  // namespace widgets
}  // namespace korvane
