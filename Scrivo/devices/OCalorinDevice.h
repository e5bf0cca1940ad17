#pragma once
// The logger's temperature device: degC from an analog input through the
// temperature calibration's straight line, or from an RTD probe's frequency
// through its curve file (or the probe's default cubic).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scrivo/devices/OInputDevice.h"
#include "shared/calibration/RtdCurve.h"

namespace scrivo {

class OCalorinDevice : public OInputDevice {
 public:
  explicit OCalorinDevice(DeviceEventLog eventLog = {});
  ~OCalorinDevice() override;

  void ReadCalibration() override;
  // Reads the curve file's points; a file that cannot be opened leaves the
  // spline as it was.
  void ReadSplineFile(const std::string& path);
  // Splits a curve-file line at its commas: the number of fields, the first
  // two copied out.
  static int SplitPair(std::string_view line, std::string& first, std::string& second);
  // Takes the points read last into the spline with their segments; points
  // with two equal neighbouring readings are refused (the spline stays).
  void ComputeSegments();
  bool ReadRaw(double& x);
  bool Process(double& out) override;

 private:
  double m_dGain = 0.0;    // degC per unit of reading (input mode 0)
  double m_dOffset = 0.0;  // degC at reading 0 (input mode 0)
  int m_nInputMode = 1;    // 0 analog; 1 or more: frequency through the spline
  korvane::RtdCurve m_Spline;
  std::optional<std::vector<korvane::LINEARSPLINEPOINT_T>> m_aryReadPoints;  // read, not yet taken
};

}  // namespace scrivo
