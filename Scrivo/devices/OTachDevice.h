#pragma once
// Tach value from the last-period count rate of a counter channel.

#include "Scrivo/devices/DeviceInput.h"
#include "Scrivo/devices/ODevice.h"
#include "Scrivo/devices/RawBlockPair.h"
#include "shared/calibration/CCalibTach.h"

namespace scrivo {

class OTachDevice : public ODevice {
 public:
  explicit OTachDevice(DeviceEventLog eventLog = {});
  ~OTachDevice() override;

  bool LoadCalibration() override;
  void Close() override;
  double GetValue() override;

  void ReadCalibration();
  void SetCalibration(const korvane::TachSettings& settings);
  bool ReadRaw(double& x);
  bool Process(double& out);

 private:
  double m_dFactor = 100.0;  // tach value per count per second
  InputPointer m_pInput;
  RawBlockPair m_raw;
};

}  // namespace scrivo
