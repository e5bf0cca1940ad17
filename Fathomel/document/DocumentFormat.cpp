// The document's text formatters, each reading under the document lock.
#include "Fathomel/document/CKorvaneDoc.h"
#include "Fathomel/document/DepthText.h"

namespace fathomel {

std::string CKorvaneDoc::FormatPrimaryDepth() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // Depths are held in metres; the factor turns them into the display unit only for the text.
  return FormatPadded(m_primary.m_dDepth * m_primary.m_dDepthFactor, m_settings.m_units.m_nDepthDecimals);
}

std::string CKorvaneDoc::FormatSecondaryDepth() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return FormatPadded(m_secondary.m_dDepth * m_secondary.m_dDepthFactor, m_settings.m_units.m_nDepthDecimals);
}

std::string CKorvaneDoc::FormatPrimaryOdometer() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return FormatPadded(m_primary.m_dOdometer * m_primary.m_dOdometerFactor,
                      m_settings.m_units.m_nDepthDecimals);
}

std::string CKorvaneDoc::FormatSecondaryOdometer() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return FormatPadded(m_secondary.m_dOdometer * m_secondary.m_dOdometerFactor,
                      m_settings.m_units.m_nDepthDecimals);
}

std::string CKorvaneDoc::FormatPrimarySpeed() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // Speeds are held in metres per minute and share the decimals setting of the depths.
  return FormatPadded(m_primary.m_dSpeed * m_primary.m_dSpeedFactor, m_settings.m_units.m_nDepthDecimals);
}

std::string CKorvaneDoc::FormatCompensated() const {
  korvane::SharedWeightBlock weight;
  // The weight is read into a local copy before the lock is taken, so the acquisition thread does
  // not wait for the shared block.
  m_weightBlock.Read(weight);
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // The stretch is worked out on metres, so the display factor comes after it.
  const double compensated = m_settings.m_line.m_lineStretch.Compensate(m_primary.m_dDepth, weight.value);
  return FormatTwoDecimals(compensated * m_primary.m_dDepthFactor, m_primary.m_strDepthLabel);
}

std::string CKorvaneDoc::FormatTVD() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // AfterCycle updates the vertical depth only on a primary read, so between reads this shows the
  // last value.
  return FormatTwoDecimals(m_tvd.m_dLastVertical * m_primary.m_dDepthFactor, m_primary.m_strDepthLabel);
}

std::string CKorvaneDoc::FormatLineThickness() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  const bool inches = m_settings.m_units.GetThicknessLabel() == "inch";
  // Thickness is held in millimetres: 12.7 with the label "inch" is 0.5, shown with three decimals
  // as "0000.500".
  const double value = inches ? m_fLineThickness / 25.4 : m_fLineThickness;
  return FormatPadded(value, m_settings.m_units.m_nThicknessDecimals);
}

void CKorvaneDoc::SetLineThickness(float millimetres) {
  {
    // The lock covers just the member; the shared block and the views are updated after its
    // release.
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_fLineThickness = millimetres;
  }
  m_lineThicknessBlock.Write(millimetres);
  UpdateViews(kHintLineThickness);
}

std::int32_t CKorvaneDoc::GetCounts(int channel) const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // Channel 1 on a box without a second encoder falls back to the primary counts instead of
  // failing.
  const bool secondary = channel == 1 && m_encoder.IsTwoEncoderBox();
  return (secondary ? m_secondary : m_primary).LatestCounts();
}

void CKorvaneDoc::GetTrack(double& top, double& bottom) const {
  // Both ends are read under one lock because RecentreTrack moves them together; read apart, they
  // could belong to two different tracks.
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  top = m_dTrackTop;
  bottom = m_dTrackBottom;
}

ODepthSpeed CKorvaneDoc::Primary() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  // The caller gets a copy made under the lock: its values belong together, but changes to it do
  // not reach the document.
  return m_primary;
}

ODepthSpeed CKorvaneDoc::Secondary() const {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_secondary;
}

}  // namespace fathomel
