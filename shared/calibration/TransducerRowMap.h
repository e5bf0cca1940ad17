#pragma once
// The rows of a grouped transducer list: per kind that has entries, a
// heading row with the kind's name, then one row per entry. The programs
// build the rows from their own calibration lists.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvane {
inline namespace calibration {

struct TransducerRow {
  std::string text;
  int kind = -1;   // -1: a heading
  int index = -1;  // within its kind
};

// The row of an entry; -1 when there is none.
int RowOf(const std::vector<TransducerRow>& rows, int kind, int index);
// The entry of a row as (kind, index); none for a heading or a row outside the list.
std::optional<std::pair<int, int>> EntryAt(const std::vector<TransducerRow>& rows, int row);

}  // namespace calibration
}  // namespace korvane
