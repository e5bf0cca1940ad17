#pragma once
// A small modal dialog asking for one whole number in a range (the damping
// count, the decimals): an edit with its spin, OK and Cancel. Values outside
// the range cannot be confirmed.

#include <QDialog>
#include <QString>

class QSpinBox;

namespace calorin {

class CountDialog : public QDialog {
  Q_OBJECT

 public:
  CountDialog(QWidget* parent, const QString& title, const QString& label, int minimum, int maximum,
              int current);
  int Value() const;
  QSpinBox* SpinBox() const { return m_pSpin; }

 private:
  QSpinBox* m_pSpin;
};

// "Calorinmeter Damping...": the damping count, 1 to 20.
class CDampingDlg : public CountDialog {
  Q_OBJECT

 public:
  CDampingDlg(QWidget* parent, int count)
      : CountDialog(parent, "Calorinmeter Damping...", "Damping", 1, 20, count) {}
};

// "Decimals": the read-out's decimals, 0 to 4.
class CDecimalDlg : public CountDialog {
  Q_OBJECT

 public:
  CDecimalDlg(QWidget* parent, int decimals)
      : CountDialog(parent, "Decimals", "Temperature", 0, 4, decimals) {}
};

}  // namespace calorin
