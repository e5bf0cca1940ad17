#pragma once
// What the damped devices share (line thickness, tach, pressure, temperature,
// weight): the raw blocks, one input descriptor, and the life cycle built on
// their own calibration read and value computation.

#include "Scrivo/devices/DeviceInput.h"
#include "Scrivo/devices/ODevice.h"
#include "Scrivo/devices/RawBlockPair.h"

namespace scrivo {

class OInputDevice : public ODevice {
 public:
  // ReadCalibration, then open the raw blocks; the first block's result.
  bool LoadCalibration() override;
  void Close() override;
  // 0.0, then Process.
  double GetValue() override;

  virtual void ReadCalibration() = 0;
  // False (out untouched) while the device has no input.
  virtual bool Process(double& out) = 0;

 protected:
  OInputDevice(DeviceEventLog eventLog, RawBlockPair::Boxes boxes);
  ~OInputDevice() override;

  // One damping step of the input on the records of the raw blocks.
  bool ReadInput(double& x) { return ReadDampedInput(m_raw.Read(), m_lock, m_pInput, x); }

  InputPointer m_pInput;  // none until the first load
  RawBlockPair m_raw;
};

}  // namespace scrivo
