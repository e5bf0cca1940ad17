#pragma once
// One item of the well schematic as it is stored (settings store and .wsm
// files): 20 bytes, little-endian, no padding. The type names are the
// editor's drop-down list and the way back from a name to a type.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fathomel {

#pragma pack(push, 1)
struct WELLITEM_T {
  double depth = 0;   // top of the item, metres
  double length = 0;  // metres
  std::int32_t type = 0;
};
#pragma pack(pop)
static_assert(sizeof(WELLITEM_T) == 20);

enum WellItemType : std::int32_t {
  kItemNone = 0,
  kItemBottom,
  kItemCasing,
  kItemLiner,
  kItemMandrel,
  kItemNipple,
  kItemOpenHole,
  kItemPacker,
  kItemPerf,
  kItemPlug,
  kItemRACollar,
  kItemSqzPerf,
  kItemSleeve,
  kItemTubing,
  kItemTbPerf,
};

inline constexpr int kWellItemTypeCount = 15;
inline constexpr std::size_t kWellItemSize = sizeof(WELLITEM_T);

const std::array<const char*, kWellItemTypeCount>& WellItemNames();
// "None" for a type outside the table.
std::string WellItemTypeName(std::int32_t type);
// An exact, case-sensitive match; 0 when no name matches.
std::int32_t WellItemTypeFromName(std::string_view name);

// The stored bytes of a record, and a record from 20 stored bytes.
std::array<std::uint8_t, kWellItemSize> WellItemBytes(const WELLITEM_T& item);
WELLITEM_T WellItemFromBytes(const std::uint8_t* bytes);

}  // namespace fathomel
