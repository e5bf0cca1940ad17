/*
 * Loads and stores a three-section flow calibration and derives from it a rate line in m3/s, a
 * volume per pulse in m3, or both. ReadBody and StoreCalFile must list the same fields in the same
 * order. After a read the caller runs ComputeAnalogCoefficients or ComputePulseIncrement; both set
 * m_dVolumeIncrementM3, so the last one to succeed decides it. The signal mode is only carried
 * here, which leaves that choice to the caller.
 */
#include "shared/calibration/CCalibFlow.h"

#include <cmath>

#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/calibration/ChannelRange.h"
#include "shared/calibration/ReadCalibrationFile.h"

namespace korvane {
inline namespace calibration {
namespace {

using platform::Archive;

constexpr double kMinimumSpan = 1e-100;

const CalibrationFileFrame::Kind& FlowKind() {
  static const CalibrationFileFrame::Kind kind{
      CCalibFlow::kMagic,
      [](const std::string&) { return std::string("It is not a korvane flow meter calibration file!"); }};
  return kind;
}

double volumeToM3(std::uint32_t unit, double value) { return CVolume().ToBase(unit, value); }

// A rate in volume unit per time unit, as m3/s.
double rateToM3PerSecond(std::uint32_t volumeUnit, std::uint32_t timeUnit, double rate) {
  // Time stands in the denominator of a rate, hence FromBase where a duration would need ToBase.
  // For 6 m3 per minute, taking 6 as seconds and converting to minutes gives 6 / 60 = 0.1 m3/s.
  return CElapsedTime().FromBase(timeUnit, volumeToM3(volumeUnit, rate));
}

void ReadBody(Archive& ar, CCalibFlow& f) {
  // The version is ignored in all three sections, so a field added to one of them would need a
  // version test to keep older files readable.
  CalibrationFileFrame::ReadSection(ar, [&](std::uint32_t) {
    f.m_nSignalMode = ar.read<std::int32_t>();
    f.m_nRateChannel = ar.read<std::int32_t>();
    f.m_nVolumeChannel = ar.read<std::int32_t>();
    f.m_strTitle = ar.readString();
  });
  CalibrationFileFrame::ReadSection(ar, [&](std::uint32_t) {
    FlowAnalogCalibration& a = f.m_Analog;
    a.dLowVolts = ar.read<double>();
    a.dLowRate = ar.read<double>();
    a.dHighVolts = ar.read<double>();
    a.dHighRate = ar.read<double>();
    a.nVolumeUnit = ar.read<std::uint32_t>();
    a.nTimeUnit = ar.read<std::uint32_t>();
    a.dVolumeIncrement = ar.read<double>();
  });
  CalibrationFileFrame::ReadSection(ar, [&](std::uint32_t) {
    FlowPulseCalibration& p = f.m_Pulse;
    p.dFullScaleVolume = ar.read<double>();
    p.dTotalPulses = ar.read<double>();
    p.nVolumeUnit = ar.read<std::uint32_t>();
    p.nTimeUnit = ar.read<std::uint32_t>();
    p.dVolumeIncrement = ar.read<double>();
  });
}

// A channel outside the range is pulled into it instead of making the read fail, hence the
// constant true.
bool KeepChannelsInRange(CCalibFlow& f) {
  f.m_nRateChannel = ClampChannel(f.m_nRateChannel);
  f.m_nVolumeChannel = ClampChannel(f.m_nVolumeChannel);
  return true;
}

}  // namespace

bool CCalibFlow::ReadCalFile(const std::string& path) {
  return ReadCalibrationFile(*this, path, FlowKind(), ReadBody, KeepChannelsInRange,
                             [](CCalibFlow& factory) { factory.SetFactoryValues(); });
}

bool CCalibFlow::WriteFactoryCalFile(const std::string& path) {
  return StoreCalFile(path, CalibrationFileFrame::Placement::Replace) ==
         CalibrationFileFrame::WriteResult::Written;
}

CalibrationFileFrame::WriteResult CCalibFlow::StoreCalFile(const std::string& path,
                                                           CalibrationFileFrame::Placement placement) {
  m_strName = CalibrationFileFrame::kFactoryName;
  // The form chosen at construction supplies this version as well as the string width, and all
  // three sections carry the same number.
  const std::uint32_t version = m_Writer.sectionVersion;
  return CalibrationFileFrame::Store(path, kMagic, m_Writer, placement, [&](Archive& ar) {
    CalibrationFileFrame::WriteSection(ar, version, [&] {
      ar.write<std::int32_t>(m_nSignalMode);
      ar.write<std::int32_t>(m_nRateChannel);
      ar.write<std::int32_t>(m_nVolumeChannel);
      ar.writeString(m_strTitle);
    });
    CalibrationFileFrame::WriteSection(ar, version, [&] {
      ar.write<double>(m_Analog.dLowVolts);
      ar.write<double>(m_Analog.dLowRate);
      ar.write<double>(m_Analog.dHighVolts);
      ar.write<double>(m_Analog.dHighRate);
      ar.write<std::uint32_t>(m_Analog.nVolumeUnit);
      ar.write<std::uint32_t>(m_Analog.nTimeUnit);
      ar.write<double>(m_Analog.dVolumeIncrement);
    });
    CalibrationFileFrame::WriteSection(ar, version, [&] {
      ar.write<double>(m_Pulse.dFullScaleVolume);
      ar.write<double>(m_Pulse.dTotalPulses);
      ar.write<std::uint32_t>(m_Pulse.nVolumeUnit);
      ar.write<std::uint32_t>(m_Pulse.nTimeUnit);
      ar.write<double>(m_Pulse.dVolumeIncrement);
    });
  });
}

void CCalibFlow::ComputeAnalogCoefficients() {
  const FlowAnalogCalibration& a = m_Analog;
  // The rate span is tested in the operator's unit, before conversion. A NaN makes the comparison
  // false and so returns here, as do equal or reversed points.
  if (!(a.dHighVolts - a.dLowVolts >= kMinimumSpan) || !(a.dHighRate - a.dLowRate >= kMinimumSpan)) {
    return;
  }
  const double lowRate = rateToM3PerSecond(a.nVolumeUnit, a.nTimeUnit, a.dLowRate);
  const double highRate = rateToM3PerSecond(a.nVolumeUnit, a.nTimeUnit, a.dHighRate);
  const double span = a.dHighVolts - a.dLowVolts;
  // Dividing by an infinite span would give a slope of 0, which looks like a valid result further
  // down.
  if (!std::isfinite(span)) {
    return;
  }
  const double slope = (highRate - lowRate) / span;
  // With 1 V for 0 m3/s and 5 V for 8 m3/s the slope is 2 and the offset 0 - 2 * 1 = -2, so 3 V
  // reads 4 m3/s.
  const double offset = lowRate - slope * a.dLowVolts;
  const double increment = volumeToM3(a.nVolumeUnit, a.dVolumeIncrement);
  // All three results are checked before the first is stored, so a failure cannot leave a new
  // slope beside an old offset.
  if (!std::isfinite(slope) || !std::isfinite(offset) || !std::isfinite(increment)) {
    return;
  }
  m_dSlope = slope;
  m_dOffset = offset;
  m_dVolumeIncrementM3 = increment;
}

void CCalibFlow::ComputePulseIncrement() {
  FlowPulseCalibration& p = m_Pulse;
  // Keeps zero, negative and NaN pulse counts out of the division.
  if (!(p.dTotalPulses > 0.0)) {
    return;
  }
  // A full-scale volume of 10 over 4 pulses makes 2.5 volume units per pulse.
  const double increment = p.dFullScaleVolume / p.dTotalPulses;
  const double incrementM3 = volumeToM3(p.nVolumeUnit, increment);
  if (!std::isfinite(increment) || !std::isfinite(incrementM3)) {
    return;
  }
  // The increment also goes back into the pulse section in the operator's unit, so a later
  // StoreCalFile writes the computed value.
  p.dVolumeIncrement = increment;
  m_dVolumeIncrementM3 = incrementM3;
}

void CCalibFlow::GetSlopeOffset(double& slope, double& offset) const {
  slope = m_dSlope;
  offset = m_dOffset;
}

// Clears the title but leaves the name, the computed coefficients and m_Writer alone, so a file
// stored afterwards keeps this object's form. The two sections take their factory values from the
// member initialisers in the header.
void CCalibFlow::SetFactoryValues() {
  m_nSignalMode = 0;
  m_nRateChannel = 1;
  m_nVolumeChannel = 2;
  m_strTitle.clear();
  m_Analog = FlowAnalogCalibration();
  m_Pulse = FlowPulseCalibration();
}

}  // namespace calibration
}  // namespace korvane
