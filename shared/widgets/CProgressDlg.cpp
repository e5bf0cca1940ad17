/*
 * Counts a form's duration down on a timer and reports the end through one signal. The constructor
 * already starts the timer and shows the window, so the caller connects to `command` before
 * control returns to the event loop. Running out of time and Cancel both go through Finish.
 */
#include "shared/widgets/CProgressDlg.h"

#include <QDialogButtonBox>
#include <QProgressBar>
#include <QVBoxLayout>

namespace korvane {
inline namespace widgets {

CProgressDlg::CProgressDlg(const Form& form, const QString& caption, QWidget* reportTo)
    : QDialog(reportTo),
      m_form(form),
      m_nRemaining(form.durationMilliseconds),
      m_pBar(new QProgressBar(this)) {
  setObjectName("145");
  setWindowTitle(caption.isEmpty() ? QStringLiteral("Calibrating...") : caption);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(false);
  m_pBar->setObjectName("1084");
  m_pBar->setRange(0, form.durationMilliseconds);
  m_pBar->setValue(0);
  m_pBar->setTextVisible(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &CProgressDlg::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pBar);
  layout->addWidget(buttons);
  resize(320, sizeHint().height());
  m_timer.setInterval(kTickMilliseconds);
  connect(&m_timer, &QTimer::timeout, this, &CProgressDlg::Tick);
  m_timer.start();
  show();
}

void CProgressDlg::Tick() {
  if (m_bFinished) {
    return;
  }
  m_nRemaining -= kTickMilliseconds;
  // With 10000 ms the 200th tick reaches 0 and finishes, so the bar's last value is 9950.
  if (m_nRemaining < 1) {
    Finish();
    return;
  }
  m_pBar->setValue(m_pBar->value() + kTickMilliseconds);
}

void CProgressDlg::reject() { Finish(); }

void CProgressDlg::Finish() {
  if (m_bFinished) {
    return;
  }
  // Set before the emit, so a slot that closes the window again finds the work done and `command`
  // is not sent twice.
  m_bFinished = true;
  m_timer.stop();
  emit command(m_form.command);
  QDialog::reject();  // hides the window
  // Deferred, because Finish can be running inside a signal of this object's own timer or button.
  deleteLater();
}

}  // namespace widgets
}  // namespace korvane
