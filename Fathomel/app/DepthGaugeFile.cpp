/*
 * Saves the display settings as a magic string, a name and one versioned section, and reads them
 * back. Read and Write have to list the fields in the same order, session rows included, so a
 * change to one needs the same change in the other. Read fills a separate object and assigns it at
 * the end, so an exception on the way leaves the current settings as they were.
 */
#include "Fathomel/app/DepthGaugeFile.h"

#include "shared/files/CArchivePos.h"

namespace fathomel {

namespace {

constexpr std::uint32_t kVersion = 1;

void WriteSession(platform::Archive& ar, const DocumentSession& s) {
  ar << s.m_bTracking << s.m_strSpanText << s.m_strWellSchematicPath << s.m_strEncoderRecordPath
     << s.m_bSingleEncoderOnly << s.m_dSecondaryOffset << s.m_aryOdometers[0] << s.m_aryOdometers[1]
     << s.m_dToolTop << s.m_dToolBottom << s.m_nToolTopUnit << s.m_nToolBottomUnit;
}

void ReadSession(platform::Archive& ar, DocumentSession& s) {
  ar >> s.m_bTracking >> s.m_strSpanText >> s.m_strWellSchematicPath >> s.m_strEncoderRecordPath >>
      s.m_bSingleEncoderOnly >> s.m_dSecondaryOffset >> s.m_aryOdometers[0] >> s.m_aryOdometers[1] >>
      s.m_dToolTop >> s.m_dToolBottom >> s.m_nToolTopUnit >> s.m_nToolBottomUnit;
}

}  // namespace

platform::LogFont DepthGaugeFile::DefaultFont() {
  platform::LogFont font;
  font.setFaceName("Arial");
  return font;
}

DepthGaugeFile::ReadResult DepthGaugeFile::Read(platform::Archive& ar) {
  // Returns before anything in *this has changed, so the caller keeps the values it had.
  if (ar.readString() != kGaugeFileMagic) return ReadResult::WrongMagic;
  DepthGaugeFile file;  // filled whole, taken only when nothing failed
  file.m_strFileName = ar.readString();
  const korvane::SectionHeader header = korvane::readSectionHeader(ar);
  // For version 0 only the name is taken; layout, colours and session keep their values. Every
  // other version is read with the one field list below.
  if (header.version == 0) {
    m_strFileName = file.m_strFileName;
    return ReadResult::NoBody;
  }
  for (auto& side : file.m_rcWindow) ar >> side;
  ar >> file.m_dFirstFraction >> file.m_dSecondFraction >> file.m_bToolbar >> file.m_bPanes;
  file.m_lfOdometer = platform::LogFont::read(ar);
  // The stored face name need not end within its 32 bytes.
  file.m_lfOdometer.setFaceName(file.m_lfOdometer.faceName());
  ar >> file.m_crText >> file.m_bOdometerStyle;
  for (auto& color : file.m_aryColors) ar >> color;
  ReadSession(ar, file.m_session);
  korvane::skipToSectionEnd(ar, header);
  *this = file;
  return ReadResult::Body;
}

void DepthGaugeFile::Write(platform::Archive& ar) const {
  ar << std::string(kGaugeFileMagic) << std::string(kGaugeFileName);
  // The returned value is needed again by endSection, which has to come after the last field.
  const std::uint32_t section = korvane::beginSection(ar, kVersion, korvane::EndPlaceholder::Zero);
  for (const auto side : m_rcWindow) ar << side;
  ar << m_dFirstFraction << m_dSecondFraction << m_bToolbar << m_bPanes;
  m_lfOdometer.write(ar);
  ar << m_crText << m_bOdometerStyle;
  for (const auto color : m_aryColors) ar << color;
  WriteSession(ar, m_session);
  korvane::endSection(ar, section);
}

}  // namespace fathomel
