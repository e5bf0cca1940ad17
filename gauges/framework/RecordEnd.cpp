#include "gauges/framework/RecordEnd.h"

namespace gauges {

using platform::Archive;
using platform::ArchiveError;

std::uint32_t BeginRecord(Archive& ar) {
  RequireStoring(ar);
  auto at = static_cast<std::uint32_t>(ar.position());
  ar.write<std::uint32_t>(at);
  return at;
}

void EndRecord(Archive& ar, std::uint32_t placeholder) {
  auto end = static_cast<std::uint32_t>(ar.position());
  std::uint8_t raw[4] = {static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8),
                         static_cast<std::uint8_t>(end >> 16), static_cast<std::uint8_t>(end >> 24)};
  ar.writeAt(placeholder, raw, sizeof raw);
}

void SeekRecordEnd(Archive& ar, std::uint32_t endPosition) {
  if (endPosition < ar.position() || endPosition > ar.size()) {
    throw ArchiveError(ArchiveError::Cause::BadFormat,
                       "record end " + std::to_string(endPosition) + " outside the record");
  }
  ar.seek(endPosition);
}

std::string ReadName(Archive& ar) {
  std::string name = ar.readString();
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
