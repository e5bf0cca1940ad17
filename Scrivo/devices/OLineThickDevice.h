#pragma once
// Line thickness from the line-thickness program's current range.

#include "Scrivo/devices/DeviceInput.h"
#include "Scrivo/devices/ODevice.h"
#include "Scrivo/devices/RawBlockPair.h"
#include "shared/calibration/CLineThickness.h"

namespace scrivo {

class OLineThickDevice : public ODevice {
 public:
  explicit OLineThickDevice(DeviceEventLog eventLog = {});
  ~OLineThickDevice() override;

  bool LoadCalibration() override;
  void Close() override;
  double GetValue() override;

  void ReadCalibration();
  // False (nothing changed) when the range's reading span gives no finite gain.
  bool SetCalibration(const korvane::CLineThickness& range);
  bool ReadRaw(double& x);
  bool Process(double& out);

 private:
  int m_nNoSelection = 0;  // the calibration's no-selection flag at the last load
  double m_dGain = 1.0;    // thickness per unit of reading
  double m_dOffset = 0.0;  // reading at zero thickness
  InputPointer m_pInput;
  RawBlockPair m_raw;
};

}  // namespace scrivo
