#pragma once
// The transducer dialog's live readings, each on a weight device of its own
// beside the gauge's: the capture of one calibration point (the damped raw
// reading, "%.3f", into the point's voltage field while "Calibrating..."
// runs, the gauge's display timer stopped meanwhile) and the verify run (raw
// reading and weight). One capture at a time; both stop when this object
// goes, and the gauge's display timer is always started again.

#include <functional>
#include <memory>

#include "shared/widgets/CProgressDlg.h"
#include "shared/widgets/InputCapture.h"

class QLineEdit;
class QWidget;

namespace korvane {
inline namespace calibration {
class OLoadCell;
}
}  // namespace korvane

namespace heftor {

class OWeightDevice;

// The shared capture on weight devices: the input is the raw reading, the
// value the weight.
class WeightCapture : public korvane::InputCapture {
  Q_OBJECT

 public:
  using DeviceFactory = std::function<std::unique_ptr<OWeightDevice>()>;

  WeightCapture(QWidget* dialog, DeviceFactory makeDevice, GaugeCommand toGauge);

  bool StartCapture(Point point, const korvane::OLoadCell& loadCell, QLineEdit* target);
  bool StartVerify(const korvane::OLoadCell& loadCell, QLineEdit* raw, QLineEdit* weight);
  OWeightDevice* VerifyDevice() const;

 private:
  korvane::OpenCaptureDevice Opener(const korvane::OLoadCell& loadCell) const;

  DeviceFactory m_makeDevice;
};

}  // namespace heftor
