#pragma once
// The flow meter's calibration file, written by the flow meter and read by the
// logger: the signal mode, the rate and volume channels, the two-point analog
// calibration and the pulse calibration, each section in the unit the
// operator chose.

#include <cstdint>
#include <string>

#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/units/CElapsedTime.h"
#include "shared/units/CVolume.h"

namespace korvane {
inline namespace calibration {

// Section 2: rate from an analog input.
struct FlowAnalogCalibration {
  double dLowVolts = 0.0;
  double dLowRate = 0.0;  // in volume unit per time unit
  double dHighVolts = 4.0;
  double dHighRate = 1.0;
  std::uint32_t nVolumeUnit = CVolume::kCubicMetre;
  std::uint32_t nTimeUnit = CElapsedTime::kSec;
  double dVolumeIncrement = 1.0;  // volume per pulse, in the volume unit

  bool operator==(const FlowAnalogCalibration&) const = default;
};

// Section 3: volume from counted pulses.
struct FlowPulseCalibration {
  double dFullScaleVolume = 10.0;  // in the volume unit
  double dTotalPulses = 1.0;
  std::uint32_t nVolumeUnit = CVolume::kCubicMetre;
  std::uint32_t nTimeUnit = CElapsedTime::kSec;
  double dVolumeIncrement = 1.0;

  bool operator==(const FlowPulseCalibration&) const = default;
};

class CCalibFlow {
 public:
  static constexpr const char* kMagic = "KORVANE_FLOW_CAL";
  // The logger writes 8-bit strings; the flow meter, built for wide
  // characters, writes every string wide. Both write section version 1.
  static constexpr CalibrationWriterForm kLoggerForm{};
  static constexpr CalibrationWriterForm kFlowMeterForm{platform::Archive::StringWidth::Wide, 1};

  // The factory values; files are written in the form of `writer`.
  explicit CCalibFlow(const CalibrationWriterForm& writer = kLoggerForm) : m_Writer(writer) {}

  // True after a read, and when no file exists (the factory values are then
  // taken and written there). False when the file exists but cannot be used:
  // it cannot be opened, is of another kind or is damaged; a message is shown,
  // nothing is written and this object keeps its values. Channels read are
  // kept within 1 to 8.
  bool ReadCalFile(const std::string& path);
  // Writes the current values with the name "Factory cals"; false when the
  // file cannot be written.
  bool WriteFactoryCalFile(const std::string& path);
  // The write itself; CreateOnly never replaces a file that is there.
  CalibrationFileFrame::WriteResult StoreCalFile(const std::string& path,
                                                 CalibrationFileFrame::Placement placement);

  // Slope (m3/s per volt), offset (m3/s) and increment (m3) from the analog
  // section; nothing changes unless both spans are at least 1e-100 and the
  // results are finite.
  void ComputeAnalogCoefficients();
  // The increment from the pulse section; nothing changes unless the pulses
  // are above 0 and the result is finite.
  void ComputePulseIncrement();
  void GetSlopeOffset(double& slope, double& offset) const;

  std::string m_strTitle;
  double m_dSlope = 0.0;
  double m_dOffset = 0.0;
  double m_dVolumeIncrementM3 = 0.0;
  std::string m_strName;
  std::int32_t m_nSignalMode = 0;  // 0: rate analog, volume pulses; 1: both from pulses
  std::int32_t m_nRateChannel = 1;
  std::int32_t m_nVolumeChannel = 2;
  FlowAnalogCalibration m_Analog;
  FlowPulseCalibration m_Pulse;

 private:
  void SetFactoryValues();

  CalibrationWriterForm m_Writer;
};

}  // namespace calibration
}  // namespace korvane
