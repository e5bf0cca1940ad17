/*
 * Converts an encoder page to and from a fixed record, in memory or through a file. Both
 * directions list the fields in the same order, which differs from the page's section in the
 * settings file, so the two layouts are not interchangeable.
 */
#include "Fathomel/settings/EncoderRecordFile.h"

#include "platform/files/Archive.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/WindowsPath.h"
#include "shared/files/FileSizeLimits.h"

namespace fathomel {

std::vector<std::uint8_t> EncoderRecordBytes(const EncoderPageData& page) {
  platform::Archive ar = platform::Archive::forStoring();
  // Five doubles take 40 bytes and six 32-bit fields 24; the reserved word below brings the record
  // to 68.
  ar << page.m_dMinimumDepth << page.m_dWheelSize << page.m_dWearFactor << page.m_dLineSize
     << page.m_dWheelRevsPerEncoderRev << page.m_nMinimumDepthUnit << page.m_nWheelSizeUnit
     << page.m_nWheelSizeKind << page.m_nLineSizeUnit << page.m_nPulsesPerRev << page.m_bReverse;
  ar << std::uint32_t{0};  // reserved
  return ar.bytes();
}

bool ReadEncoderRecord(const std::vector<std::uint8_t>& bytes, EncoderPageData& page) {
  if (bytes.size() < kEncoderRecordSize) return false;
  platform::Archive ar = platform::Archive::forLoading(bytes);
  // Starting from a copy of the page keeps the fields the record lacks. The reserved word at the
  // end is not read.
  EncoderPageData read = page;
  ar >> read.m_dMinimumDepth >> read.m_dWheelSize >> read.m_dWearFactor >> read.m_dLineSize >>
      read.m_dWheelRevsPerEncoderRev >> read.m_nMinimumDepthUnit >> read.m_nWheelSizeUnit >>
      read.m_nWheelSizeKind >> read.m_nLineSizeUnit >> read.m_nPulsesPerRev >> read.m_bReverse;
  page = read;
  return true;
}

bool LoadEncoderRecord(const std::string& path, EncoderPageData& page) {
  try {
    return ReadEncoderRecord(
        platform::Archive::loadFile(platform::nativePath(path), korvane::kDepthPanelFileLimit).bytes(), page);
  } catch (const platform::ArchiveError&) {
    // The page is still unchanged here, as it is assigned only after a complete read.
    return false;
  }
}

bool SaveEncoderRecord(const std::string& path, const EncoderPageData& page) {
  return platform::writeFileAtomically(platform::nativePath(path), EncoderRecordBytes(page));
}

}  // namespace fathomel
