#pragma once
// The well schematic file (.wsm): a u32 count, then that many 20-byte
// WELLITEM_T records, little-endian; nothing else. The count is checked
// against the bytes there are: the records a short file holds are kept,
// but the read counts as failed, and nothing is ever reserved for records
// the file does not hold.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Fathomel/wellschematic/WellItem.h"

namespace fathomel {

struct WellSchematicContent {
  enum class Result {
    NoCount,  // fewer than 4 bytes (or no file): nothing was read
    Short,    // the count promises more records than the bytes hold
    Complete,
  };
  Result result = Result::NoCount;
  std::vector<WELLITEM_T> items;  // the whole records there are, at most the count
};

std::vector<std::uint8_t> WellSchematicBytes(const std::vector<WELLITEM_T>& items);
WellSchematicContent ParseWellSchematic(std::span<const std::uint8_t> bytes);

// `path` is a stored path. A file that cannot be opened gives NoCount.
WellSchematicContent LoadWellSchematicFile(const std::string& path);
// Creates or replaces the file; false when it cannot be written.
bool SaveWellSchematicFile(const std::string& path, const std::vector<WELLITEM_T>& items);

}  // namespace fathomel
