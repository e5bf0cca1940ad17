/*
 * Turns the wheel, line and encoder values of a page into metres per encoder revolution, and
 * stores the page as a flat run of fields. Values stay in the units they were entered in and are
 * converted only when a getter asks. Calibration replaces the pulses and the wheel size together,
 * since the scale depends on both.
 */
#include "Fathomel/settings/EncoderPageData.h"

#include <cmath>

#include "Fathomel/settings/DepthUnits.h"

namespace fathomel {
namespace {

constexpr double kPi = 3.141592654;  // as the distances were always computed

double WheelSizeInMetres(double size, std::int32_t unit) {
  switch (unit) {
    case 1:
      return size * kMetresPerFoot;
    case 2:
      return size / 100.0;
    case 3:
      return size / 12.0 * kMetresPerFoot;
    default:
      return size;
  }
}

double LineSizeInMetres(double size, std::int32_t unit) {
  switch (unit) {
    case 0:
      return size / 1000.0;
    case 1:
      return size / 100.0;
    case 2:
      return size * 25.4 / 1000.0;
    default:
      return size;
  }
}

}  // namespace

EncoderPageData EncoderPageData::Defaults(std::uint32_t pulses) {
  EncoderPageData d;
  d.m_nPulsesPerRev = pulses;
  d.m_dMinimumDepth = -100.0;
  d.m_nMinimumDepthUnit = 0;
  d.m_dWheelSize = 1.0;
  d.m_nWheelSizeUnit = 0;
  d.m_bStraightLineCounter = 1;
  d.m_nWheelSizeKind = 0;
  d.m_dLineSize = 1.0;
  d.m_nLineSizeUnit = 1;
  d.m_dWheelRevsPerEncoderRev = 1.0;
  return d;
}

double EncoderPageData::GetDistancePerRev() const {
  double w = WheelSizeInMetres(m_dWheelSize, m_nWheelSizeUnit);
  std::int32_t kind = m_nWheelSizeKind;
  if (!m_bStraightLineCounter) {
    // The line's centre runs on a circle of the wheel's diameter plus the line's.
    if (kind == 0) {
      w /= kPi;
      kind = 1;
    }
    w += LineSizeInMetres(m_dLineSize, m_nLineSizeUnit);
  }
  // Also undoes the division above, because kind was set to 1 there.
  if (kind == 1) w *= kPi;
  return m_dWearFactor * w * m_dWheelRevsPerEncoderRev;
}

double EncoderPageData::GetMinimumDepth() const {
  return m_nMinimumDepthUnit == 1 ? m_dMinimumDepth * kMetresPerFoot : m_dMinimumDepth;
}

void EncoderPageData::WriteBody(platform::Archive& ar) const {
  ar << m_nPulsesPerRev << m_bReverse << m_dMinimumDepth << m_nMinimumDepthUnit << m_dWheelSize
     << m_nWheelSizeUnit << m_dWearFactor << m_bStraightLineCounter << m_nWheelSizeKind << m_dLineSize
     << m_nLineSizeUnit << m_dWheelRevsPerEncoderRev << m_bDisplaySecondaryDepth << m_bDisplayOdometer
     << m_bAutoDetectLTU << m_nLTUSpeed;
}

// The section has no field tags, so this order and these widths must match WriteBody exactly.
void EncoderPageData::ReadBody(platform::Archive& ar) {
  ar >> m_nPulsesPerRev >> m_bReverse >> m_dMinimumDepth >> m_nMinimumDepthUnit >> m_dWheelSize >>
      m_nWheelSizeUnit >> m_dWearFactor >> m_bStraightLineCounter >> m_nWheelSizeKind >> m_dLineSize >>
      m_nLineSizeUnit >> m_dWheelRevsPerEncoderRev >> m_bDisplaySecondaryDepth >> m_bDisplayOdometer >>
      m_bAutoDetectLTU >> m_nLTUSpeed;
}

bool EncoderPageData::HasUsableScale() const {
  const double distance = GetDistancePerRev();
  // NaN already fails the comparison with 0; isfinite is there for infinity.
  return m_nPulsesPerRev > 0 && distance > 0 && std::isfinite(distance);
}

bool EncoderPageData::ApplyCalibration(std::int32_t counts, double distance, std::int32_t unit) {
  // Written as a negated comparison so that NaN is refused too.
  if (counts == 0 || !(distance > 0) || !std::isfinite(distance)) return false;
  const bool backwards = counts < 0;
  // An exclusive or: a backward run on a page already reversed gives 0, a forward run leaves the
  // setting as it was.
  m_bReverse = (m_bReverse != 0) != backwards ? 1 : 0;
  // Negating in unsigned arithmetic also holds for the lowest int32, which has no positive
  // counterpart: -500 gives 500, -2147483648 gives 2147483648.
  m_nPulsesPerRev = backwards ? 0u - static_cast<std::uint32_t>(counts) : static_cast<std::uint32_t>(counts);
  m_dWheelSize = distance;
  m_nWheelSizeUnit = unit;
  m_nWheelSizeKind = 0;
  return true;
}

}  // namespace fathomel
