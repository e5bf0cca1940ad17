#pragma once
// The well schematic editor's rows as texts: what the grid shows for a list
// and the list it gives back on OK, in the editor's depth unit.

#include <cstdint>
#include <string>
#include <vector>

#include "Fathomel/wellschematic/WellItem.h"

namespace fathomel {

struct WellItemRow {
  std::string name = "None";
  std::string depth = " ";
  std::string length = " ";
  bool operator==(const WellItemRow&) const = default;
};

// "Item", "Depth(m)", "Length(m)"; "(f)" when `depthUnit` is 1 (feet).
std::vector<std::string> WellItemHeaders(std::uint32_t depthUnit);
// One row per item ("%.2f" in the depth unit); an empty list gives one empty row.
std::vector<WellItemRow> RowsFromItems(const std::vector<WELLITEM_T>& items, std::uint32_t depthUnit);
// The rows sorted by depth (rows of equal depth keep their order).
void SortRowsByDepth(std::vector<WellItemRow>& rows);
// The rows in turn as records (blank numbers read as 0): a row whose depth
// and length are both 0 is dropped, feet become metres.
std::vector<WELLITEM_T> ItemsFromRows(const std::vector<WellItemRow>& rows, std::uint32_t depthUnit);

}  // namespace fathomel
