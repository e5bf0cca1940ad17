// Any bytes as a well schematic file: reading never reads out of bounds or
// reserves more than the bytes hold, takes exactly the whole records there
// are up to the count, and a complete file's records write back to its bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "Fathomel/wellschematic/WellSchematicFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Result = fathomel::WellSchematicContent::Result;
  const std::span<const std::uint8_t> bytes(data, size);
  const fathomel::WellSchematicContent content = fathomel::ParseWellSchematic(bytes);
  if (size < 4) {
    if (content.result != Result::NoCount || !content.items.empty()) std::abort();
    return 0;
  }
  const std::uint32_t count = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
                              static_cast<std::uint32_t>(data[2]) << 16 |
                              static_cast<std::uint32_t>(data[3]) << 24;
  const std::size_t held = (size - 4) / fathomel::kWellItemSize;
  if (content.items.size() != std::min<std::size_t>(count, held)) std::abort();
  if ((content.result == Result::Complete) != (count <= held)) std::abort();
  // The records read write back to the same bytes, behind their own count.
  const std::vector<std::uint8_t> written = fathomel::WellSchematicBytes(content.items);
  if (!std::equal(written.begin() + 4, written.end(), bytes.begin() + 4)) std::abort();
  if (content.result == Result::Complete && !std::equal(written.begin(), written.begin() + 4, bytes.begin()))
    std::abort();
  return 0;
}
