/*
 * Reads and writes the temperature calibration file and turns its two calibration points, each an
 * input with its temperature, into a slope and an offset. A read fills a copy that replaces the
 * object only once the whole file was read, so a refused file changes nothing. Reading and taking
 * factory values both leave the slope and offset as they were: ComputeCoefficients has to run
 * afterwards before GetSlopeOffset gives the line of the new points.
 */
#include "Scrivo/calibration/CCalibCalorin.h"

#include <cmath>

#include "shared/calibration/CalibrationFileFrame.h"

namespace scrivo {
namespace {

using korvane::CalibrationFileFrame;
using platform::Archive;

// Written into each section; ReadCalFile takes the signal type from version 2 on and the curve
// file from version 3 on. A further field belongs at the end, with a higher number here and its
// own version test in the reader.
constexpr std::uint32_t kSectionVersion = 3;
constexpr double kMinimumSpan = 1e-100;

const CalibrationFileFrame::Kind& CalorinKind() {
  static const CalibrationFileFrame::Kind kind{CCalibCalorin::kMagic, [](const std::string&) {
                                                  return std::string(
                                                      "The selected file is not a Korvane temperature calibration file!");
                                                }};
  return kind;
}

}  // namespace

bool CCalibCalorin::ReadCalFile(const std::string& path) {
  // The copy starts from the present values, so a field that an older section lacks keeps what the
  // object held: a version 1 file leaves m_nSignalType and m_strCurveFile unchanged.
  CCalibCalorin next(*this);
  auto result = CalibrationFileFrame::Read(path, CalorinKind(), [&next](Archive& ar, const std::string& name) {
    next.m_strName = name;
    CalibrationFileFrame::ReadSection(ar, [&](std::uint32_t version) {
      // The reads must keep the order and widths of WriteFactoryCalFile, as the values carry no
      // tags.
      next.m_dLowInput = ar.read<double>();
      next.m_dHighInput = ar.read<double>();
      next.m_dLowTemperature = ar.read<double>();
      next.m_dHighTemperature = ar.read<double>();
      next.m_nChannel = ar.read<std::int32_t>();
      next.m_nDamping = ar.read<std::int32_t>();
      next.m_nTemperatureUnit = ar.read<std::int32_t>();
      next.m_strTitle = ar.readString();
      if (version >= 2) {
        next.m_nSignalType = ar.read<std::int32_t>();
      }
      if (version >= 3) {
        next.m_strCurveFile = ar.readString();
      }
    });
  });
  switch (result) {
    case CalibrationFileFrame::ReadResult::Read:
      *this = std::move(next);
      return true;
    // A missing file counts as success, and the result of writing the factory file does not alter
    // that.
    case CalibrationFileFrame::ReadResult::Missing:
      SetFactoryValues();
      WriteFactoryCalFile(path);
      return true;
    case CalibrationFileFrame::ReadResult::Refused:
      break;
  }
  return false;
}

// Writes the members as they stand, so the caller sets the factory values first. SetFactoryValues
// leaves m_strTitle alone, so the title already held goes into the file.
bool CCalibCalorin::WriteFactoryCalFile(const std::string& path) {
  m_strName = CalibrationFileFrame::kFactoryName;
  return CalibrationFileFrame::Write(path, kMagic, [this](Archive& ar) {
    CalibrationFileFrame::WriteSection(ar, kSectionVersion, [&] {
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
  // The negated comparisons also catch NaN, which a plain "less than" would let through. Equal or
  // reversed points, such as inputs 4 and 0 with a span of -4, keep the earlier coefficients.
  if (!(m_dHighInput - m_dLowInput >= kMinimumSpan) || !(m_dHighTemperature - m_dLowTemperature >= kMinimumSpan)) {
    return;
  }
  const korvane::CTemperature temperature;
  const auto unit = static_cast<std::uint32_t>(m_nTemperatureUnit);
  const double low = temperature.ToBase(unit, m_dLowTemperature);
  const double high = temperature.ToBase(unit, m_dHighTemperature);
  const double span = m_dHighInput - m_dLowInput;
  // Two finite ends can still overflow, as -1e308 and 1e308 do. Dividing by that infinity would
  // give a slope of 0, which the finite test further down would accept.
  if (!std::isfinite(span)) {
    return;
  }
  // The line runs through both points in the base unit: base temperatures 0 and 1 at inputs 0 and
  // 4 give slope 0.25 and offset 0.
  const double slope = (high - low) / span;
  const double offset = low - slope * m_dLowInput;
  if (!std::isfinite(slope) || !std::isfinite(offset)) {
    return;
  }
  // Stored only after both passed, so slope and offset belong to the same pair of points.
  m_dSlope = slope;
  m_dOffset = offset;
}

void CCalibCalorin::GetSlopeOffset(double& slope, double& offset) const {
  slope = m_dSlope;
  offset = m_dOffset;
}

void CCalibCalorin::SetFactoryValues() {
  m_dLowInput = 0.0;
  m_dHighInput = 4.0;
  m_dLowTemperature = 0.0;
  m_dHighTemperature = 1.0;
  m_nChannel = 2;
  m_nDamping = 1;
  m_nTemperatureUnit = korvane::CTemperature::kCelsius;
  m_nSignalType = 1;
  m_strCurveFile.clear();
}

}  // namespace scrivo
