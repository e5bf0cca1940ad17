#pragma once
// The logger's pressure device: pressure in psi from an analog or frequency
// transducer (multipoint table or straight line) or from a quartz
// transducer's pressure and temperature frequencies (coefficient polynomial),
// as the pressure program's calibration file says.

#include <string>
#include <vector>

#include "Scrivo/devices/OInputDevice.h"
#include "shared/calibration/CCalibPressure.h"
#include "shared/calibration/PressureValue.h"

namespace scrivo {

class OPressureDevice : public OInputDevice {
 public:
  static constexpr int kEvalMultipoint = 1;
  static constexpr int kEvalTransducer = 2;

  explicit OPressureDevice(DeviceEventLog eventLog = {});
  ~OPressureDevice() override;

  // The pressure program whose settings give the quartz channels and time
  // samples; empty (the default) takes channel 3 and 4, 1.0 s each.
  void SetQuartzProgram(std::string programName);

  void ReadCalibration() override;
  // False (nothing changed) when the block's voltage span gives no finite gain.
  bool SetCalibration(const korvane::TransducerSettings& settings);
  bool ReadPressureRaw(double& x);
  bool ReadTemperatureRaw(double& x);
  // psi from the table (or the straight line when the linear flag is set or
  // the table has fewer than two points and a record was applied; else 0.0).
  double EvalMultipoint(double x);
  // The quartz polynomial; 0.0 without coefficients.
  double EvalTransducer(double pressureReading, double temperatureReading);
  bool Process(double& out) override;

 private:
  void LoadTransducer(const korvane::CCalibPressure& calib, bool frequencyInput);
  // False when the coefficient file could not be parsed (the previous coefficients stay).
  bool LoadQuartz(const korvane::CCalibPressure& calib);

  int m_nSignalType = 0;
  korvane::PressureLine m_Line;      // psi from the reading: zero input and gain
  InputPointer m_pTemperatureInput;  // quartz transducer only; m_pInput is the pressure input
  int m_nEvaluation = 0;
  korvane::QuartzdyneCoefficients m_Coefficients;
  std::vector<korvane::PRESSMULTIPOINTS_T> m_aryPoints;
  int m_nLinear = 0;
  int m_nPressureUnit = korvane::kPressurePsi;
  bool m_bRecordApplied = false;  // a transducer's straight line was set
  std::string m_strQuartzProgram;
};

}  // namespace scrivo
