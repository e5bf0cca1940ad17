/*
 * Feeds a live capture's mean into an edit box for as long as a progress window runs. Start takes
 * ownership of the capture; the progress window's command, sent on time-out or Cancel, destroys it
 * and announces the end.
 */
#include "shared/widgets/CalibrationCapture.h"

#include <QLineEdit>

#include "platform/text/CLocaleText.h"
#include "shared/widgets/CProgressDlg.h"

namespace korvane {
inline namespace widgets {

CalibrationCapture::CalibrationCapture(QWidget* dialog) : QObject(dialog), m_pDialog(dialog) {}

CalibrationCapture::~CalibrationCapture() = default;

void CalibrationCapture::Start(QLineEdit* target, const QString& caption,
                               std::unique_ptr<LiveCapture> capture) {
  m_pCapture = std::move(capture);
  // With `target` as context, the connection ends if the edit box is destroyed first.
  connect(m_pCapture.get(), &LiveCapture::meanChanged, target, [target](double mean) {
    target->setText(QString::fromStdString(platform::formatC("%.3f", mean)));
  });
  auto* progress = new CProgressDlg(CProgressDlg::kCaptureForm, caption, m_pDialog);
  connect(progress, &CProgressDlg::command, this, &CalibrationCapture::OnProgressCommand);
  m_pCapture->Start();
}

void CalibrationCapture::OnProgressCommand() {
  // Released before the signal, so IsRunning is already false in the slots of `finished`.
  m_pCapture.reset();
  emit finished();
}

}  // namespace widgets
}  // namespace korvane
