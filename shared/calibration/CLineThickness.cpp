/*
 * Holds one line thickness record and moves it to and from an archive, with a single Serialize for
 * both directions, whose two halves must keep the same field order. The leading end word is
 * written as a placeholder, patched once the body is out, and handed to seekSectionEnd after a
 * read.
 */
#include "shared/calibration/CLineThickness.h"

#include "shared/calibration/FixedText.h"
#include "shared/files/CArchivePos.h"

namespace korvane {
inline namespace calibration {
namespace {

constexpr std::int32_t kRecordVersion = 1;

}  // namespace

CLineThickness::CLineThickness() { SetName("100 mm"); }

std::string CLineThickness::GetName() const { return FixedText(m_szName); }

void CLineThickness::SetName(std::string_view name) { CopyFixedText(m_szName, name); }

void CLineThickness::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    std::uint32_t end = writeEndPlaceholder(ar, EndPlaceholder::StartPosition);
    ar.writeString(GetName());
    ar.write<std::int32_t>(kRecordVersion);
    ar.write<std::int32_t>(m_nFirst);
    ar.write<double>(m_dFullScaleValue);
    ar.write<double>(m_dFullScaleReading);
    ar.write<double>(m_dZeroReading);
    ar.write<std::int32_t>(m_nSecond);
    ar.write<std::int32_t>(m_nChannel);
    ar.write<std::int32_t>(m_nDamping);
    patchSectionEnd(ar, end);
    return;
  }
  const std::uint32_t end = ar.read<std::uint32_t>();
  // The stored name can be longer than the field, so it is cut to kNameLength first.
  SetName(ar.readString().substr(0, kNameLength));
  // With a version word of 0 the fields below are not read and keep their current values.
  if (ar.read<std::int32_t>() == 0) {
    return;
  }
  m_nFirst = ar.read<std::int32_t>();
  m_dFullScaleValue = ar.read<double>();
  m_dFullScaleReading = ar.read<double>();
  m_dZeroReading = ar.read<double>();
  m_nSecond = ar.read<std::int32_t>();
  m_nChannel = ar.read<std::int32_t>();
  m_nDamping = ar.read<std::int32_t>();
  seekSectionEnd(ar, end, ar.position());
}

}  // namespace calibration
}  // namespace korvane
