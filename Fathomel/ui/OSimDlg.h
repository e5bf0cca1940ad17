#pragma once
// "Simulation": the simulated line speed in the display speed unit and its
// direction ("Up", "Time", "Down").

#include <QDialog>
#include <optional>
#include <string>

class QComboBox;
class QLineEdit;

namespace fathomel {

class OSimDlg : public QDialog {
  Q_OBJECT

 public:
  enum Direction : int { kUp = 0, kTime = 1, kDown = 2 };
  OSimDlg(double speed, int direction, const std::string& unitLabel, QWidget* parent = nullptr);
  double Speed() const { return m_dSpeed; }
  int Direction() const { return m_nDirection; }
  void accept() override;

 private:
  QLineEdit* m_pSpeed;
  QComboBox* m_pDirection;
  double m_dSpeed;
  int m_nDirection;
};

}  // namespace fathomel
