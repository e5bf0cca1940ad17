#pragma once
// The logger's weight device: tension in lbf from the transducer that is
// current in the weight program's calibration file, corrected for the
// sheave angle. It reads the first box's raw block only.

#include <string>
#include <vector>

#include "Scrivo/devices/OInputDevice.h"
#include "shared/calibration/LOADCELL_T.h"
#include "shared/calibration/MULTIPOINTS_T.h"
#include "shared/calibration/OSlickCoeff.h"

namespace scrivo {

class OWeightDevice : public OInputDevice {
 public:
  explicit OWeightDevice(DeviceEventLog eventLog = {});
  ~OWeightDevice() override;

  void ReadCalibration() override;
  // False (nothing changed) when the record gives no finite gain.
  bool ApplyTransducerRecord(const korvane::LOADCELL_T& record);
  void SetInline(int inlineFlag);
  // Exactly 180.0 is ignored.
  void SetSheaveAngle(double angle);
  // A factor that is not finite is refused: the previous one stays.
  void UpdateSheaveFactor();
  bool ReadRaw(double& x);
  // lbf from the table (or the straight line when the linear flag is set or
  // the table has fewer than two points and a record was applied; else 0.0).
  double Interpolate(double x);
  double SlickPolynomial(double y) const;
  bool Process(double& out) override;

  double GetSheaveFactor() const;

 private:
  korvane::OSlickCoeff m_SlickCoeff;
  std::uint32_t m_nTensionUnit = korvane::kTensionLbf;
  std::uint32_t m_nKind = korvane::kTransducerAnalog;
  std::string m_strName;
  double m_dGain = 0.0;  // lbf per volt (kind 3: displacement per volt)
  double m_dZeroVoltage = 0.0;
  double m_dSheaveAngle = 90.0;  // degrees; the factory transducer's until a record sets it
  double m_dSheaveFactor = 1.0;
  int m_nInline = 1;
  bool m_bRecordApplied = false;
  std::vector<korvane::MULTIPOINTS_T> m_aryPoints;
  int m_nLinear = 0;
};

}  // namespace scrivo
