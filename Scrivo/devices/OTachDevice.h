#pragma once
// Tach value from the last-period count rate of a counter channel.

#include "Scrivo/devices/OInputDevice.h"
#include "shared/calibration/CCalibTach.h"

namespace scrivo {

class OTachDevice : public OInputDevice {
 public:
  explicit OTachDevice(DeviceEventLog eventLog = {});
  ~OTachDevice() override;

  void ReadCalibration() override;
  void SetCalibration(const korvane::TachSettings& settings);
  bool ReadRaw(double& x);
  bool Process(double& out) override;

 private:
  double m_dFactor = 100.0;  // tach value per count per second
};

}  // namespace scrivo
