#pragma once
// A calibration dialog's live capture of one point: the capture's running
// mean goes into an edit box ("%.3f") while the progress window "Calibrating
// ..." runs (10 s, or until its Cancel); then `finished` is emitted and the
// capture has stopped. The mean stays in the edit box.

#include <QObject>
#include <QString>
#include <memory>

#include "shared/calibration/LiveCapture.h"

class QLineEdit;
class QWidget;

namespace korvane {
inline namespace widgets {

class CalibrationCapture : public QObject {
  Q_OBJECT

 public:
  // `dialog` owns the progress window and receives its command.
  explicit CalibrationCapture(QWidget* dialog);
  ~CalibrationCapture() override;

  void Start(QLineEdit* target, const QString& caption, std::unique_ptr<LiveCapture> capture);
  bool IsRunning() const { return m_pCapture != nullptr; }

 signals:
  void finished();

 private:
  void OnProgressCommand();

  QWidget* m_pDialog;
  std::unique_ptr<LiveCapture> m_pCapture;
};

}  // namespace widgets
}  // namespace korvane
