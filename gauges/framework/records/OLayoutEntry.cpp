/*
 * Stores and loads one window placement as a versioned section; a load fills a local entry and
 * assigns it only when every read has succeeded.
 */
#include "gauges/framework/records/OLayoutEntry.h"

#include "gauges/framework/records/RecordFields.h"
#include "shared/files/CArchivePos.h"

namespace gauges {
inline namespace records {

void OLayoutEntry::Serialize(platform::Archive& ar) {
  if (ar.isStoring()) {
    ar << std::uint32_t{0};
    std::uint32_t at = korvane::writeEndPlaceholder(ar, korvane::EndPlaceholder::StartPosition);
    ar << name << kVersion;
    // Words 5 to 9 belong to version 2 and so go after alwaysOnTop, where a version 1 record ends;
    // writing the array straight through would break the load.
    for (int i : {0, 1, 2, 3, 4, 10, 11}) {
      ar << words[static_cast<std::size_t>(i)];
    }
    ar << alwaysOnTop;
    for (int i = 5; i <= 9; ++i) {
      ar << words[static_cast<std::size_t>(i)];
    }
    korvane::patchSectionEnd(ar, at);
    return;
  }
  RequireLoading(ar);
  ar.read<std::uint32_t>();  // leading word
  auto end = ar.read<std::uint32_t>();
  OLayoutEntry loaded;
  loaded.name = ReadName(ar);
  auto version = ar.read<std::uint32_t>();
  if (version >= 1) {
    for (int i : {0, 1, 2, 3, 4, 10, 11}) {
      ar >> loaded.words[static_cast<std::size_t>(i)];
    }
    ar >> loaded.alwaysOnTop;
  }
  if (version >= 2) {
    for (int i = 5; i <= 9; ++i) {
      ar >> loaded.words[static_cast<std::size_t>(i)];
    }
  }
  korvane::seekSectionEnd(ar, end, ar.position());
  *this = loaded;
}

OLayoutEntry OLayoutEntry::BuiltIn(const std::string& name) {
  OLayoutEntry entry;
  // Left and width put the right edge at 256 + 512 = 768, as in WindowRect's defaults.
  entry.words = {0, 256, 256, 512, 512, 0, 256, 256, 512, 256, 1, 0};
  entry.name = name;
  return entry;
}

}  // namespace records
}  // namespace gauges
