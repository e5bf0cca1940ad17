#pragma once
// The temperature program's calibration file, written by that program and
// read by the logger: the input kind (a voltage, or an RTD probe's
// frequency), channel and damping, the two calibration points, and the RTD
// curve file.

#include <cstdint>
#include <string>

#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/units/CTemperature.h"

namespace korvane {
inline namespace calibration {

class CCalibCalorin {
 public:
  static constexpr const char* kMagic = "KORVANE_CALORIN_CAL";
  // The logger and the temperature program write the same form: 8-bit
  // strings, section version 3.
  static constexpr CalibrationWriterForm kWriterForm{platform::Archive::StringWidth::Narrow, 3};

  // The factory values.
  CCalibCalorin() = default;

  // True after a read and when no file exists (the factory values are taken,
  // title and name kept, and written there). False, with a message and
  // nothing changed, when the file cannot be opened, is of another kind or is
  // damaged. A version-1 or version-2 section keeps the fields it lacks.
  bool ReadCalFile(const std::string& path);
  // Writes the current values (section version 3) with the name "Factory cals".
  bool WriteFactoryCalFile(const std::string& path);
  // The write itself; CreateOnly never replaces a file that is there.
  CalibrationFileFrame::WriteResult StoreCalFile(const std::string& path,
                                                 CalibrationFileFrame::Placement placement);

  // Slope (degC per input unit) and offset (degC) from the two points; nothing
  // changes unless both spans are at least 1e-100 and the results are finite.
  void ComputeCoefficients();
  void GetSlopeOffset(double& slope, double& offset) const;

  double m_dHighInput = 4.0;
  double m_dLowInput = 0.0;
  double m_dHighTemperature = 1.0;
  double m_dLowTemperature = 0.0;
  std::int32_t m_nChannel = 2;
  std::string m_strTitle;
  std::string m_strCurveFile;  // the RTD curve file (RtdCurveFile) the device reads; empty = none
  std::int32_t m_nTemperatureUnit = CTemperature::kCelsius;
  std::string m_strName;
  std::int32_t m_nDamping = 1;
  double m_dSlope = 0.0;
  double m_dOffset = 0.0;
  std::int32_t m_nSignalType = 1;  // 0 voltage input, 1 RTD frequency input

 private:
  void SetFactoryValues();
};

}  // namespace calibration
}  // namespace korvane
