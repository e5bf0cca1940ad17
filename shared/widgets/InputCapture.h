#pragma once
// A transducer dialog's live readings, each on a device of its own beside
// the gauge window's: the capture of one calibration point (the device's
// damped input, "%.3f", into the point's field while "Calibrating..." runs,
// the gauge's display timer stopped meanwhile) and the verify run (input and
// value). One capture at a time; both stop when this object goes (its
// dialog closing), and the gauge's display timer is always started again.
// The weight and the pressure programs give their devices through
// `CaptureDevice`.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "shared/widgets/CProgressDlg.h"

class QLineEdit;
class QWidget;

namespace korvane {
inline namespace widgets {

class CaptureDevice {
 public:
  virtual ~CaptureDevice() = default;
  // The damped input (volts or counts); false when there is none.
  virtual bool ReadInput(double& value) = 0;
  // The measured value in its base unit; false when there is none.
  virtual bool ReadValue(double& value) = 0;
};
// Opens a device on the transducer being edited; null when its raw block
// can be neither created nor opened.
using OpenCaptureDevice = std::function<std::unique_ptr<CaptureDevice>()>;

class InputCapture : public QObject {
  Q_OBJECT

 public:
  // Posts a command (StopTimer 32787, StartTimer 32788) to the gauge window.
  using GaugeCommand = std::function<void(int)>;
  enum class Point { Lower, Upper };
  static constexpr int kStopTimer = 32787;
  static constexpr int kStartTimer = 32788;

  InputCapture(QWidget* dialog, GaugeCommand toGauge);
  ~InputCapture() override;

  // Starts capturing `point` into `target`. Refused (false) while any capture
  // runs; false after "Unable to start calibration" when no device opens.
  bool StartCapture(Point point, const OpenCaptureDevice& open, QLineEdit* target);
  // Starts the verify run; false after "Unable to start calibration".
  bool StartVerify(const OpenCaptureDevice& open, QLineEdit* input, QLineEdit* value);
  void StopVerify();

  bool Capturing() const { return m_bUpperCalibrating || m_bLowerCalibrating; }
  bool Verifying() const { return m_bVerifying; }
  CaptureDevice* VerifyDevice() const { return m_pVerifyDevice.get(); }
  CProgressDlg* Progress() const { return m_pProgress; }

  // One tick of each 50 ms timer; public so a test can step them.
  void TickCapture();
  void TickVerify();
  // The progress window's CalibDone: the capture ends.
  void OnCalibDone();

 signals:
  void captureFinished();

 private:
  static std::unique_ptr<CaptureDevice> Open(const OpenCaptureDevice& open);

  QWidget* m_pDialog;
  GaugeCommand m_toGauge;
  int m_bUpperCalibrating = 0;
  int m_bLowerCalibrating = 0;
  bool m_bVerifying = false;
  std::unique_ptr<CaptureDevice> m_pCalibDevice;
  std::unique_ptr<CaptureDevice> m_pVerifyDevice;
  QTimer m_captureTimer;
  QTimer m_verifyTimer;
  QPointer<QLineEdit> m_pTarget;
  QPointer<QLineEdit> m_pVerifyInput;
  QPointer<QLineEdit> m_pVerifyValue;
  QPointer<CProgressDlg> m_pProgress;
};

}  // namespace widgets
}  // namespace korvane
