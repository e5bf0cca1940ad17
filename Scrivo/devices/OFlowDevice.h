#pragma once
// Flow rate (m3/s) and volume (m3 since the last reset) of a flow meter
// channel, from the flow meter's calibration file. No descriptor, no
// damping: the record's fields are read directly.

#include <cstdint>

#include "Scrivo/devices/ODevice.h"
#include "Scrivo/devices/RawBlockPair.h"

namespace scrivo {

class OFlowDevice : public ODevice {
 public:
  explicit OFlowDevice(DeviceEventLog eventLog = {});
  ~OFlowDevice() override;

  // ReadCalibration, open both raw blocks, ResetTotal.
  bool LoadCalibration() override;
  void Close() override;

  void ReadCalibration();
  // Volume is written in every mode; the rate in modes 0 and 1 only.
  void GetRateAndVolume(double& rate, double& volume);
  // The volume restarts from 0.
  void ResetTotal();

 private:
  int m_nMode = 0;            // 0 rate from an analog input, 1 rate from the counter
  int m_nAnalogChannel = 1;   // 1 to 8
  int m_nCounterChannel = 1;  // 1 to 8
  double m_dGain = 0.0;       // m3/s per V
  double m_dOffset = 0.0;     // m3/s at 0 V
  double m_dVolumePerCount = 0.0;
  std::uint32_t m_nBaseCount = 0;
  RawBlockPair m_raw;
};

}  // namespace scrivo
