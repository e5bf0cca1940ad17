/*
 * Translates between list rows and (kind, index) pairs, by a linear search one way and a
 * range-checked lookup the other.
 */
#include "shared/calibration/TransducerRowMap.h"

namespace korvane {
inline namespace calibration {

// The first match wins. Kind -1 with index -1 would match a heading that keeps its default fields.
int RowOf(const std::vector<TransducerRow>& rows, int kind, int index) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row].kind == kind && rows[row].index == index) {
      return static_cast<int>(row);
    }
  }
  return -1;
}

std::optional<std::pair<int, int>> EntryAt(const std::vector<TransducerRow>& rows, int row) {
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    return std::nullopt;
  }
  const TransducerRow& entry = rows[static_cast<std::size_t>(row)];
  if (entry.kind < 0) {
    return std::nullopt;
  }
  return std::make_pair(entry.kind, entry.index);
}

}  // namespace calibration
}  // namespace korvane
