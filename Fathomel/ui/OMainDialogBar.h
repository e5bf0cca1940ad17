#pragma once
// The depth dialog bar: the primary (1006) and secondary (1007) depth boxes,
// "Tracking" (1070) and the depth-track span "View" (1063). Enter in a box
// and a click on "Tracking" post the control's command to the frame.

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

namespace fathomel {

enum DialogBarCommand : int {
  kCmdPrimaryDepth = 1006,
  kCmdSecondaryDepth = 1007,
  kCmdTracking = 1070,
  kCmdTrackSpan = 1063
};

class OMainDialogBar : public QWidget {
  Q_OBJECT

 public:
  OMainDialogBar(bool tracking, const QString& spanText, QWidget* parent = nullptr);

  // "%.2fm" (unit 0) or "%.2fft" (unit 1) into the box, then its command.
  void SetPrimaryDepth(double value, int unit);
  void SetSecondaryDepth(double value, int unit);
  void SetPrimaryDepthMetres(double value);
  void SetTracking(bool on);
  bool IsTracking() const { return m_pTracking->isChecked(); }

  QLineEdit* Primary() const { return m_pPrimary; }
  QLineEdit* Secondary() const { return m_pSecondary; }
  QLineEdit* Span() const { return m_pSpan; }
  QCheckBox* Tracking() const { return m_pTracking; }

 signals:
  // Queued, as a posted WM_COMMAND.
  void command(int id);

 private:
  QLineEdit* MakeEdit(int id, int width);
  void Post(int id);

  QLineEdit* m_pPrimary;
  QLineEdit* m_pSecondary;
  QCheckBox* m_pTracking;
  QLineEdit* m_pSpan;
};

}  // namespace fathomel
