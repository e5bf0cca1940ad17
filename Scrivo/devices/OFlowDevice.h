#pragma once
// Flow rate (m3/s) and volume (m3 since the last reset) of a flow meter
// channel, from the flow meter's calibration file. No descriptor, no
// damping: the record's fields are read directly.

#include <cstdint>

#include "Scrivo/devices/ODevice.h"
#include "Scrivo/devices/RawBlockPair.h"
#include "platform/threads/SeqLocked.h"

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
  bool GetRateAndVolume(double& rate, double& volume) override;
  // The volume restarts from 0.
  void ResetTotal();

 private:
  // The device lock's working copy, as the calibration file gives it.
  struct Calibration {
    int nMode = 0;            // 0 rate from an analog input, 1 rate from the counter
    int nAnalogChannel = 1;   // 1 to 8
    int nCounterChannel = 1;  // 1 to 8
    double dGain = 0.0;       // m3/s per V
    double dOffset = 0.0;     // m3/s at 0 V
    double dVolumePerCount = 0.0;
    std::uint32_t nBaseCount = 0;
  };

  // What a sample uses of the calibration, worked out when it changes and
  // published whole under the device lock: a sample copies one consistent
  // set of four words without taking the lock (it runs on every writer
  // thread's every sample), then reads the raw blocks.
  struct Sampling {
    enum Rate : std::uint8_t { FromAnalog, FromCounter, Unchanged };

    double dGain;
    double dOffset;
    double dVolumePerCount;
    std::uint32_t nBaseCount;
    Rate rate;
    RawBlockPair::InputPlace analog;
    RawBlockPair::InputPlace counter;
  };

  // Publishes m_cal; called under the device lock (or before any sample).
  void Publish();

  Calibration m_cal;
  RawBlockPair m_raw;
  platform::SeqLocked<Sampling> m_sampling;
};

}  // namespace scrivo
