#pragma once
// The winch control options: the minimum and maximum shut-down tensions
// (lbf) and the line-tension slider's range. Held by the gauge window only.

#include <QDialog>

class QLineEdit;

namespace heftor {

class CSetMaxMinTensDlg : public QDialog {
 public:
  struct Values {
    double maximum = 0.0, minimum = 0.0, sliderRange = 0.0;
  };

  explicit CSetMaxMinTensDlg(const Values& values, QWidget* parent = nullptr);

  const Values& GetValues() const { return m_values; }
  QLineEdit* Edit(int index) const { return m_pEdits[index]; }

  // Takes the three numbers; a text that is no number keeps the dialog open.
  void accept() override;

 private:
  Values m_values;
  QLineEdit* m_pEdits[3] = {};
};

}  // namespace heftor
