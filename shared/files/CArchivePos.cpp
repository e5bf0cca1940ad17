/*
 * Writes and reads sections that carry their own end position, on top of an archive's position and
 * seek calls. A writer puts down a placeholder word, keeps its position, writes the fields and
 * then patches the word; a reader takes the header, reads the fields it knows and seeks to the
 * stored end. The archive's current position is the shared state, so the order of calls matters.
 */
#include "shared/files/CArchivePos.h"

#include <limits>
#include <string>

namespace korvane {
inline namespace files {
namespace {

using platform::ArchiveError;

constexpr std::size_t kSectionHeaderSize = 8;

std::uint32_t asFilePosition(std::size_t position) {
  // 4294967295 still passes; a larger position throws instead of being cut to a wrong 32-bit
  // value.
  if (position > std::numeric_limits<std::uint32_t>::max()) {
    throw ArchiveError(ArchiveError::Cause::BadSeek,
                       "file position " + std::to_string(position) + " beyond 32 bits");
  }
  return static_cast<std::uint32_t>(position);
}

}  // namespace

CArchivePos::CArchivePos(platform::Archive& archive) : m_archive(archive) {}

std::uint32_t CArchivePos::GetPosition() const { return asFilePosition(m_archive.position()); }

void CArchivePos::SetPosition(std::uint32_t position) { m_archive.seek(position); }

std::uint32_t CArchivePos::WriteAt(std::uint32_t position, const void* bytes, std::uint32_t length) {
  m_archive.writeAt(position, bytes, length);
  m_archive.seek(m_archive.size());
  return GetPosition();
}

std::uint32_t writeEndPlaceholder(platform::Archive& archive, EndPlaceholder placeholder) {
  std::uint32_t position = CArchivePos(archive).GetPosition();
  archive.write<std::uint32_t>(placeholder == EndPlaceholder::StartPosition ? position : 0);
  return position;
}

void patchSectionEnd(platform::Archive& archive, std::uint32_t placeholderPosition) {
  CArchivePos pos(archive);
  // The current position becomes the section's end, so call this right after the last field,
  // before WriteAt moves the archive.
  std::uint32_t end = pos.GetPosition();
  // Low byte first, whatever the host's order: an end of 300 (0x12C) is stored as 2C 01 00 00.
  const std::uint8_t word[4] = {static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8),
                                static_cast<std::uint8_t>(end >> 16), static_cast<std::uint8_t>(end >> 24)};
  pos.WriteAt(placeholderPosition, word, sizeof word);
}

void seekSectionEnd(platform::Archive& archive, std::uint32_t end, std::size_t sectionStart) {
  // Both bounds are allowed: an empty section ends where it starts, and the last one at the file's
  // end.
  if (end > archive.size() || end < sectionStart) {
    throw ArchiveError(ArchiveError::Cause::BadFormat,
                       (archive.fileName().empty() ? std::string("archive") : archive.fileName()) +
                           ": section end " + std::to_string(end) + " outside " +
                           std::to_string(sectionStart) + ".." + std::to_string(archive.size()));
  }
  CArchivePos(archive).SetPosition(end);
}

std::uint32_t beginSection(platform::Archive& archive, std::uint32_t version, EndPlaceholder placeholder) {
  std::uint32_t start = writeEndPlaceholder(archive, placeholder);
  archive.write<std::uint32_t>(version);
  return start;
}

void endSection(platform::Archive& archive, std::uint32_t sectionStart) {
  patchSectionEnd(archive, sectionStart);
}

SectionHeader readSectionHeader(platform::Archive& archive) {
  SectionHeader header;
  header.start = archive.position();
  header.end = archive.read<std::uint32_t>();
  header.version = archive.read<std::uint32_t>();
  return header;
}

void skipToSectionEnd(platform::Archive& archive, const SectionHeader& header) {
  // A section starting at 100 needs an end of at least 108, so a placeholder never patched (100 or
  // 0) is refused.
  seekSectionEnd(archive, header.end, header.start + kSectionHeaderSize);
}

}  // namespace files
}  // namespace korvane
