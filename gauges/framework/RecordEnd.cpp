/*
 * Frames a record in an archive with its end position, so that a reader can seek to the end after
 * the fields it knows. BeginRecord's return value must go to EndRecord once the fields are
 * written.
 */
#include "gauges/framework/RecordEnd.h"

#include "shared/files/CArchivePos.h"

namespace gauges {

using platform::Archive;
using platform::ArchiveError;

std::uint32_t BeginRecord(Archive& ar) {
  RequireStoring(ar);
  return korvane::writeEndPlaceholder(ar, korvane::EndPlaceholder::StartPosition);
}

void EndRecord(Archive& ar, std::uint32_t placeholder) { korvane::patchSectionEnd(ar, placeholder); }

void SeekRecordEnd(Archive& ar, std::uint32_t endPosition) {
  // The end may not lie before what the record's own fields took.
  korvane::seekSectionEnd(ar, endPosition, ar.position());
}

std::string ReadName(Archive& ar) {
  std::string name = ar.readString();
  // A longer name is cut to kNameLength bytes, not refused; the archive has already read it whole.
  if (name.size() > kNameLength) {
    name.resize(kNameLength);
  }
  return name;
}

void RequireStoring(const Archive& ar) {
  if (!ar.isStoring()) {
    throw ArchiveError(ArchiveError::Cause::BadFormat, "storing into a loading archive");
  }
}

void RequireLoading(const Archive& ar) {
  if (!ar.isLoading()) {
    throw ArchiveError(ArchiveError::Cause::BadFormat, "loading from a storing archive");
  }
}

}  // namespace gauges
