#pragma once
// "Gauge Style": the round or the digital gauge. The caller sets the style
// before showing the dialog and reads it after OK.

#include <QDialog>

class QRadioButton;

namespace baromix {

class CInterFaceDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CInterFaceDlg(QWidget* parent = nullptr);

  // 0 round, 1 digital, -1 none.
  void SetStyle(int style);
  int Style() const { return m_nStyle; }

  void accept() override;

 private:
  int m_nStyle = -1;
  QRadioButton* m_pRound;
  QRadioButton* m_pDigital;
};

}  // namespace baromix
