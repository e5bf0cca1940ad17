/*
 * Writes or reads one line entry, the archive's direction choosing the branch. The caller's list
 * of pointers serves both ways, so its order is the order of the doubles in the file.
 */
#include "shared/calibration/LineEntryRecord.h"

#include "shared/calibration/FixedText.h"
#include "shared/files/CArchivePos.h"

namespace korvane {
inline namespace calibration {
namespace {

constexpr std::uint32_t kLineEntryVersion = 1;

}  // namespace

void SerializeLineEntry(platform::Archive& ar, char (&name)[kLineEntryNameLength + 1],
                        std::span<double* const> fields) {
  if (ar.isStoring()) {
    ar.writeString(FixedText(name));
    std::uint32_t end = writeEndPlaceholder(ar, EndPlaceholder::StartPosition);
    ar.write<std::uint32_t>(kLineEntryVersion);
    // No field count is stored; reader and writer must pass lists of equal length.
    for (double* field : fields) {
      ar.write<double>(*field);
    }
    patchSectionEnd(ar, end);
    return;
  }
  CopyFixedText(name, ar.readString());
  // The end position comes after the name, not before it.
  std::uint32_t end = ar.read<std::uint32_t>();
  std::uint32_t version = ar.read<std::uint32_t>();
  if (version == 0) {
    return;  // no fields, and the archive stays right after the version
  }
  for (double* field : fields) {
    *field = ar.read<double>();
  }
  seekSectionEnd(ar, end, ar.position());
}

}  // namespace calibration
}  // namespace korvane
