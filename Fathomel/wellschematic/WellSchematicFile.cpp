/*
 * Builds and parses the file image and moves it to and from disk. Loading and parsing share one
 * result type, so callers tell an unreadable file from a short one by its result. Saving builds
 * the whole image in memory before the atomic writer gets it.
 */
#include "Fathomel/wellschematic/WellSchematicFile.h"

#include <algorithm>

#include "platform/files/Archive.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/WindowsPath.h"
#include "shared/files/FileSizeLimits.h"

namespace fathomel {

std::vector<std::uint8_t> WellSchematicBytes(const std::vector<WELLITEM_T>& items) {
  platform::Archive ar = platform::Archive::forStoring();
  ar << static_cast<std::uint32_t>(items.size());
  for (const WELLITEM_T& item : items) {
    const auto record = WellItemBytes(item);
    ar.writeBytes(record.data(), record.size());
  }
  return ar.bytes();
}

WellSchematicContent ParseWellSchematic(std::span<const std::uint8_t> bytes) {
  WellSchematicContent content;
  if (bytes.size() < sizeof(std::uint32_t)) return content;
  // Each byte is widened before its shift, because a plain byte would become a signed int and the
  // shift by 24 could reach the sign bit.
  const std::uint32_t count =
      static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
      static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
  const std::span<const std::uint8_t> records = bytes.subspan(sizeof(std::uint32_t));
  // Division drops a partial record: 45 bytes after the count hold two. A count of 3 then takes
  // two and is Short; a count of 1 takes one and is Complete, the surplus ignored.
  const std::size_t held = records.size() / kWellItemSize;
  const std::size_t taken = std::min<std::size_t>(count, held);
  content.items.reserve(taken);
  for (std::size_t i = 0; i < taken; ++i)
    content.items.push_back(WellItemFromBytes(&records[i * kWellItemSize]));
  content.result =
      count <= held ? WellSchematicContent::Result::Complete : WellSchematicContent::Result::Short;
  return content;
}

WellSchematicContent LoadWellSchematicFile(const std::string& path) {
  try {
    return ParseWellSchematic(
        platform::Archive::loadFile(platform::nativePath(path), korvane::kDepthPanelFileLimit).bytes());
  } catch (const platform::ArchiveError&) {
    // Default content has the result NoCount, which is how an archive error reaches the caller.
    return {};
  }
}

bool SaveWellSchematicFile(const std::string& path, const std::vector<WELLITEM_T>& items) {
  return platform::writeFileAtomically(platform::nativePath(path), WellSchematicBytes(items));
}

}  // namespace fathomel
