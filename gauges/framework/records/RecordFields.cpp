/*
 * Holds the name reader and the direction checks that the record classes share.
 */
#include "gauges/framework/records/RecordFields.h"

namespace gauges {
inline namespace records {

using platform::Archive;
using platform::ArchiveError;

std::string ReadName(Archive& ar) {
  std::string name = ar.readString();
  // Cut only after the whole string is read, so the archive stands at the next field; 60 bytes
  // become 49.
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

}  // namespace records
}  // namespace gauges
