/*
 * Converts schematic items to and from their stored bytes, and type numbers to and from names
 * through one shared table. WellItemBytes and WellItemFromBytes list the same fields in the same
 * order, so a change to one has to be made in the other.
 */
#include "Fathomel/wellschematic/WellItem.h"

#include <algorithm>
#include <cstring>

#include "platform/files/Archive.h"

namespace fathomel {

const std::array<const char*, kWellItemTypeCount>& WellItemNames() {
  // The position is the type number, so the order must follow WellItemType: "Casing" at index 2 is
  // kItemCasing.
  static constexpr std::array<const char*, kWellItemTypeCount> kNames = {
      "None", "Bottom", "Casing",   "Liner",   "Mandrel", "Nipple", "OpenHole", "Packer",
      "Perf", "Plug",   "RACollar", "SqzPerf", "Sleeve",  "Tubing", "TbPerf"};
  return kNames;
}

std::string WellItemTypeName(std::int32_t type) {
  if (type < 0 || type >= kWellItemTypeCount) return WellItemNames()[0];
  return WellItemNames()[static_cast<std::size_t>(type)];
}

std::int32_t WellItemTypeFromName(std::string_view name) {
  const auto& names = WellItemNames();
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? 0 : static_cast<std::int32_t>(found - names.begin());
}

std::array<std::uint8_t, kWellItemSize> WellItemBytes(const WELLITEM_T& item) {
  platform::Archive ar = platform::Archive::forStoring();
  // The braces pass copies, because a reference to a field of the packed struct could be
  // misaligned.
  ar << double{item.depth} << double{item.length} << std::int32_t{item.type};
  std::array<std::uint8_t, kWellItemSize> bytes{};
  std::copy_n(ar.bytes().begin(), kWellItemSize, bytes.begin());
  return bytes;
}

WELLITEM_T WellItemFromBytes(const std::uint8_t* bytes) {
  // The caller must supply 20 readable bytes; no length comes in to check.
  platform::Archive ar = platform::Archive::forLoading({bytes, bytes + kWellItemSize});
  double depth = 0;
  double length = 0;
  std::int32_t type = 0;
  ar >> depth >> length >> type;
  WELLITEM_T item;
  item.depth = depth;
  item.length = length;
  item.type = type;
  return item;
}

}  // namespace fathomel
