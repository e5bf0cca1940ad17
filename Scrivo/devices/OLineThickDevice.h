#pragma once
// Line thickness from the line-thickness program's current range.

#include "Scrivo/devices/OInputDevice.h"
#include "shared/calibration/CLineThickness.h"

namespace scrivo {

class OLineThickDevice : public OInputDevice {
 public:
  explicit OLineThickDevice(DeviceEventLog eventLog = {});
  ~OLineThickDevice() override;

  void ReadCalibration() override;
  // False (nothing changed) when the range's reading span gives no finite gain.
  bool SetCalibration(const korvane::CLineThickness& range);
  bool ReadRaw(double& x);
  bool Process(double& out) override;

 private:
  int m_nNoSelection = 0;  // the calibration's no-selection flag at the last load
  double m_dGain = 1.0;    // thickness per unit of reading
  double m_dOffset = 0.0;  // reading at zero thickness
};

}  // namespace scrivo
