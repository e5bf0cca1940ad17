#pragma once
// "Sheave Angle": the current transducer's sheave angle and inline flag. The
// angle can be edited only while "Inline Tension" is clear.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace heftor {

class OSheaveAngle : public QDialog {
 public:
  OSheaveAngle(double angle, bool inlineFlag, QWidget* parent = nullptr);

  double Angle() const { return m_dAngle; }
  bool Inline() const { return m_bInline; }
  QCheckBox* InlineBox() const { return m_pInline; }
  QLineEdit* AngleEdit() const { return m_pAngle; }

  void accept() override;

 private:
  void OnInlineClicked();

  double m_dAngle;
  bool m_bInline;
  QLabel* m_pLabel = nullptr;
  QLineEdit* m_pAngle = nullptr;
  QCheckBox* m_pInline = nullptr;
};

}  // namespace heftor
