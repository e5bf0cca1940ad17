#pragma once
// "Korvane Data Cleanup": offers to show the old recording folders, with
// "Don't ask again."; both buttons take the check box's state. On top of
// every window.

#include <QDialog>

class QCheckBox;

namespace scrivo {

class CAskToCleanDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 131;

  explicit CAskToCleanDlg(QWidget* parent = nullptr);
  int exec() override;
  void done(int result) override;
  QCheckBox* DontAskBox() const { return m_dontAsk; }

  bool m_bDontAsk = false;

 private:
  QCheckBox* m_dontAsk = nullptr;
};

}  // namespace scrivo
