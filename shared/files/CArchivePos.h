#pragma once
// Sectioned record files: a section opens with the u32 absolute file position
// of its own end, written as a placeholder and patched once the section is
// complete, so that a reader seeks past fields added by a newer writer.
//
//   writing                                reading
//   p = beginSection(ar, version)          h = readSectionHeader(ar)
//   ... fields ...                         ... the fields h.version knows ...
//   endSection(ar, p)                      skipToSectionEnd(ar, h)
//
// Files whose sections put other words around the end position (a name
// first, the version first) use writeEndPlaceholder / patchSectionEnd /
// seekSectionEnd directly.

#include <cstdint>

#include "platform/files/Archive.h"

namespace korvane {
inline namespace files {

class CArchivePos {
 public:
  explicit CArchivePos(platform::Archive& archive);

  // The archive's current file position.
  std::uint32_t GetPosition() const;
  // Moves to an absolute position (reading goes on from there); past the end
  // of the file throws platform::ArchiveError.
  void SetPosition(std::uint32_t position);
  // Writes `length` bytes at `position`, then moves to the end of the file so
  // that writing goes on after everything written so far. Returns that end.
  std::uint32_t WriteAt(std::uint32_t position, const void* bytes, std::uint32_t length);

 private:
  platform::Archive& m_archive;
};

// What the end-position word holds until it is patched: the calibration and
// gauge files write the section's start, the logger's settings file 0.
enum class EndPlaceholder { StartPosition, Zero };

// Writes the placeholder word; returns its position (for patchSectionEnd).
std::uint32_t writeEndPlaceholder(platform::Archive& archive, EndPlaceholder placeholder);
// Patches the word at `placeholderPosition` with the current position.
void patchSectionEnd(platform::Archive& archive, std::uint32_t placeholderPosition);
// Moves to an end position read from a file. An end past the file's end or
// before `sectionStart` means a damaged file: platform::ArchiveError(BadFormat).
void seekSectionEnd(platform::Archive& archive, std::uint32_t end, std::size_t sectionStart);

// The common layout: u32 end position, u32 version, the fields.
std::uint32_t beginSection(platform::Archive& archive, std::uint32_t version,
                           EndPlaceholder placeholder = EndPlaceholder::StartPosition);
void endSection(platform::Archive& archive, std::uint32_t sectionStart);

struct SectionHeader {
  std::size_t start = 0;  // position of the end-position word
  std::uint32_t end = 0;
  std::uint32_t version = 0;
};

SectionHeader readSectionHeader(platform::Archive& archive);
// Seeks to the section's end; the end must lie within the file and not
// before the section's own two words.
void skipToSectionEnd(platform::Archive& archive, const SectionHeader& header);

}  // namespace files
}  // namespace korvane
