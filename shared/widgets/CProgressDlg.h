#pragma once
// "Calibrating...": the modeless progress window that runs while a
// calibration reading is taken. Its bar runs from 0 to the form's duration in
// steps of 50, one step per 50 ms tick; when the time has run out, or at
// Cancel, it stops its timer, sends the form's command to the window it
// reports to (once) and deletes itself.

#include <QDialog>
#include <QString>
#include <QTimer>

class QProgressBar;

namespace korvane {
inline namespace widgets {

class CProgressDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTickMilliseconds = 50;

  struct Form {
    int durationMilliseconds;
    int command;  // sent to the report target when the window closes
  };
  // The flow meter's and the temperature display's form: 10 s, command 32773.
  static constexpr Form kCaptureForm{10000, 32773};
  // The weight program's: 1 s, command 32798 ("CalibDone").
  static constexpr Form kWeightForm{1000, 32798};

  // Shows the window at once, on top; `reportTo` also parents it.
  CProgressDlg(const Form& form, const QString& caption, QWidget* reportTo);

  QProgressBar* Bar() const { return m_pBar; }
  int RemainingMilliseconds() const { return m_nRemaining; }
  // One timer step; public so a test can step it.
  void Tick();

 signals:
  // The form's command, sent once as the window closes.
  void command(int id);

 public slots:
  void reject() override;

 private:
  void Finish();

  Form m_form;
  int m_nRemaining;
  bool m_bFinished = false;
  QProgressBar* m_pBar;
  QTimer m_timer;
};

}  // namespace widgets
}  // namespace korvane
