/*
 * Loads and stores a temperature calibration and turns its two points into a line, temperature =
 * slope * input + offset. ReadBody and the writer in StoreCalFile handle the same fields in the
 * same order, so a change to one needs the same change in the other. Nothing here recomputes the
 * line after a read: call ComputeCoefficients before GetSlopeOffset.
 */
#include "shared/calibration/CCalibCalorin.h"

#include <cmath>

#include "shared/calibration/CalibrationFileFrame.h"
#include "shared/calibration/ReadCalibrationFile.h"

namespace korvane {
inline namespace calibration {
namespace {

using platform::Archive;

constexpr double kMinimumSpan = 1e-100;

const CalibrationFileFrame::Kind& CalorinKind() {
  static const CalibrationFileFrame::Kind kind{
      CCalibCalorin::kMagic, [](const std::string&) {
        return std::string("The selected file is not a Korvane temperature calibration file!");
      }};
  return kind;
}

// A version-1 or version-2 section keeps the fields it lacks.
void ReadBody(Archive& ar, CCalibCalorin& c) {
  CalibrationFileFrame::ReadSection(ar, [&](std::uint32_t version) {
    c.m_dLowInput = ar.read<double>();
    c.m_dHighInput = ar.read<double>();
    c.m_dLowTemperature = ar.read<double>();
    c.m_dHighTemperature = ar.read<double>();
    c.m_nChannel = ar.read<std::int32_t>();
    c.m_nDamping = ar.read<std::int32_t>();
    c.m_nTemperatureUnit = ar.read<std::int32_t>();
    c.m_strTitle = ar.readString();
    // Later versions append their fields, so a version-2 section ends after the signal type. A new
    // field belongs at the end, behind a test for a higher version.
    if (version >= 2) {
      c.m_nSignalType = ar.read<std::int32_t>();
    }
    if (version >= 3) {
      c.m_strCurveFile = ar.readString();
    }
  });
}

}  // namespace

bool CCalibCalorin::ReadCalFile(const std::string& path) {
  return ReadCalibrationFile(
      *this, path, CalorinKind(), ReadBody, [](CCalibCalorin&) { return true; },
      [](CCalibCalorin& factory) { factory.SetFactoryValues(); });
}

bool CCalibCalorin::WriteFactoryCalFile(const std::string& path) {
  return StoreCalFile(path, CalibrationFileFrame::Placement::Replace) ==
         CalibrationFileFrame::WriteResult::Written;
}

CalibrationFileFrame::WriteResult CCalibCalorin::StoreCalFile(const std::string& path,
                                                              CalibrationFileFrame::Placement placement) {
  // This changes the object's own name as well, even when the write then fails.
  m_strName = CalibrationFileFrame::kFactoryName;
  return CalibrationFileFrame::Store(path, kMagic, kWriterForm, placement, [this](Archive& ar) {
    CalibrationFileFrame::WriteSection(ar, kWriterForm.sectionVersion, [&] {
      ar.write<double>(m_dLowInput);
      ar.write<double>(m_dHighInput);
      ar.write<double>(m_dLowTemperature);
      ar.write<double>(m_dHighTemperature);
      ar.write<std::int32_t>(m_nChannel);
      ar.write<std::int32_t>(m_nDamping);
      ar.write<std::int32_t>(m_nTemperatureUnit);
      ar.writeString(m_strTitle);
      ar.write<std::int32_t>(m_nSignalType);
      ar.writeString(m_strCurveFile);
    });
  });
}

void CCalibCalorin::ComputeCoefficients() {
  // The negated >= also catches a NaN, which a plain < would let through. Equal or reversed points
  // return here too.
  if (!(m_dHighInput - m_dLowInput >= kMinimumSpan) ||
      !(m_dHighTemperature - m_dLowTemperature >= kMinimumSpan)) {
    return;
  }
  const CTemperature temperature;
  const auto unit = static_cast<std::uint32_t>(m_nTemperatureUnit);
  const double low = temperature.ToBase(unit, m_dLowTemperature);
  const double high = temperature.ToBase(unit, m_dHighTemperature);
  const double span = m_dHighInput - m_dLowInput;
  // Two finite inputs can lie so far apart that their difference overflows. The slope would then
  // be 0 and pass the finite check below.
  if (!std::isfinite(span)) {
    return;
  }
  const double slope = (high - low) / span;
  // Celsius points (1, 0) and (5, 100) give slope 100 / 4 = 25 and offset 0 - 25 * 1 = -25, so an
  // input of 3 reads 50.
  const double offset = low - slope * m_dLowInput;
  if (!std::isfinite(slope) || !std::isfinite(offset)) {
    return;
  }
  m_dSlope = slope;
  m_dOffset = offset;
}

void CCalibCalorin::GetSlopeOffset(double& slope, double& offset) const {
  slope = m_dSlope;
  offset = m_dOffset;
}

// Repeats the member initialisers in the header, so change both together.
void CCalibCalorin::SetFactoryValues() {
  m_dLowInput = 0.0;
  m_dHighInput = 4.0;
  m_dLowTemperature = 0.0;
  m_dHighTemperature = 1.0;
  m_nChannel = 2;
  m_nDamping = 1;
  m_nTemperatureUnit = CTemperature::kCelsius;
  m_nSignalType = 1;
  m_strCurveFile.clear();
}

}  // namespace calibration
}  // namespace korvane
