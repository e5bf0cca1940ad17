/*
 * Turns stored items into the grid's text rows and back, converting between metres and the
 * editor's unit. Both directions must be given the same depth unit, or the numbers are scaled
 * wrongly. The texts carry two decimals, so a trip through the rows rounds depths and lengths to
 * that precision in the shown unit.
 */
#include "Fathomel/wellschematic/WellItemRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Fathomel/settings/DepthUnits.h"
#include "platform/text/CLocaleText.h"

namespace fathomel {

namespace {

bool InFeet(std::uint32_t depthUnit) { return depthUnit == 1; }

std::string Shown(double metres, std::uint32_t depthUnit) {
  return platform::formatC("%.2f", InFeet(depthUnit) ? metres / kMetresPerFoot : metres);
}

}  // namespace

std::vector<std::string> WellItemHeaders(std::uint32_t depthUnit) {
  const std::string unit = InFeet(depthUnit) ? "(f)" : "(m)";
  return {"Item", "Depth" + unit, "Length" + unit};
}

std::vector<WellItemRow> RowsFromItems(const std::vector<WELLITEM_T>& items, std::uint32_t depthUnit) {
  std::vector<WellItemRow> rows;
  rows.reserve(items.size());
  for (const WELLITEM_T& item : items) {
    rows.push_back(
        {WellItemTypeName(item.type), Shown(item.depth, depthUnit), Shown(item.length, depthUnit)});
  }
  // The placeholder's blank numbers read as 0, so ItemsFromRows drops it again if nobody fills it
  // in.
  if (rows.empty()) rows.emplace_back();
  return rows;
}

void SortRowsByDepth(std::vector<WellItemRow>& rows) {
  // A typed "nan" sorts last, so that the order stays a strict one.
  const auto key = [](const WellItemRow& row) {
    const double depth = platform::atofC(row.depth);
    return std::isnan(depth) ? std::numeric_limits<double>::infinity() : depth;
  };
  // Keys are numbers parsed from the texts: "9.50" comes before "10.00", which a text comparison
  // would reverse.
  std::stable_sort(rows.begin(), rows.end(),
                   [&key](const WellItemRow& a, const WellItemRow& b) { return key(a) < key(b); });
}

std::vector<WELLITEM_T> ItemsFromRows(const std::vector<WellItemRow>& rows, std::uint32_t depthUnit) {
  std::vector<WELLITEM_T> items;
  const double toMetres = InFeet(depthUnit) ? kMetresPerFoot : 1.0;
  for (const WellItemRow& row : rows) {
    const double depth = platform::atofC(row.depth);
    const double length = platform::atofC(row.length);
    // Both must be 0 for the row to go: an item at depth 0 with length 12 stays.
    if (depth == 0 && length == 0) continue;
    WELLITEM_T item;
    item.type = WellItemTypeFromName(row.name);
    item.depth = depth * toMetres;
    item.length = length * toMetres;
    items.push_back(item);
  }
  return items;
}

}  // namespace fathomel
