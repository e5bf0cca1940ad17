#pragma once
// The transducer dialog's live readings, each on a weight device of its own
// beside the gauge's: the capture of one calibration point (the damped raw
// reading, "%.3f", into the point's voltage field while "Calibrating..."
// runs, the gauge's display timer stopped meanwhile) and the verify run (raw
// reading and weight). One capture at a time; both stop when this object
// goes, and the gauge's display timer is always started again.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "shared/widgets/CProgressDlg.h"

class QLineEdit;
class QWidget;

namespace korvane {
inline namespace calibration {
class OLoadCell;
}
}  // namespace korvane

namespace heftor {

class OWeightDevice;

class WeightCapture : public QObject {
  Q_OBJECT

 public:
  using DeviceFactory = std::function<std::unique_ptr<OWeightDevice>()>;
  // Posts a command (StopTimer, StartTimer) to the gauge window.
  using GaugeCommand = std::function<void(int)>;

  enum class Point { Lower, Upper };

  WeightCapture(QWidget* dialog, DeviceFactory makeDevice, GaugeCommand toGauge);
  ~WeightCapture() override;

  // Starts capturing `point` of `loadCell` into `target`. Refused (false)
  // while any capture runs; false after "Unable to start calibration" when
  // the device cannot open the raw block.
  bool StartCapture(Point point, const korvane::OLoadCell& loadCell, QLineEdit* target);
  // Starts verifying `loadCell`; false after "Unable to start calibration".
  bool StartVerify(const korvane::OLoadCell& loadCell, QLineEdit* raw, QLineEdit* weight);
  void StopVerify();

  bool Capturing() const { return m_bUpperCalibrating || m_bLowerCalibrating; }
  bool Verifying() const { return m_bVerifying; }
  OWeightDevice* VerifyDevice() const { return m_pVerifyDevice.get(); }
  korvane::CProgressDlg* Progress() const { return m_pProgress; }

  // One tick of each 50 ms timer; public so a test can step them.
  void TickCapture();
  void TickVerify();
  // The progress window's CalibDone: the capture ends.
  void OnCalibDone();

 signals:
  void captureFinished();

 private:
  std::unique_ptr<OWeightDevice> OpenDevice(const korvane::OLoadCell& loadCell);

  QWidget* m_pDialog;
  DeviceFactory m_makeDevice;
  GaugeCommand m_toGauge;
  int m_bUpperCalibrating = 0;
  int m_bLowerCalibrating = 0;
  bool m_bVerifying = false;
  std::unique_ptr<OWeightDevice> m_pCalibDevice;
  std::unique_ptr<OWeightDevice> m_pVerifyDevice;
  QTimer m_captureTimer;
  QTimer m_verifyTimer;
  QPointer<QLineEdit> m_pTarget;
  QPointer<QLineEdit> m_pVerifyRaw;
  QPointer<QLineEdit> m_pVerifyWeight;
  QPointer<korvane::CProgressDlg> m_pProgress;
};

}  // namespace heftor
