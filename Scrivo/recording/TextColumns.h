#pragma once
// The columns of the text file: the rows the Text Output Options dialog
// offers for a data type, and the column list its OK makes of the checked
// rows. Elapsed time and the Date column exclude each other; Time always
// follows the Date column (or comes first).

#include <cstdint>
#include <span>
#include <vector>

namespace scrivo {

// The channel kinds offered for a data type, in row order (above 10: data type 0's).
std::span<const std::uint32_t> OfferedTextColumns(int dataType);

// The columns of a fresh installation: Date, Time, Depth, Speed.
std::vector<std::uint32_t> DefaultTextColumns();

struct TextColumnChoice {
  std::vector<std::uint32_t> columns;
  bool elapsedTime = false;
};

// The column list from the checked kinds (in row order), the Elapsed Time
// box as it was shown and as it was left.
TextColumnChoice RebuildTextColumns(const std::vector<std::uint32_t>& checked, bool elapsedBefore,
                                    bool elapsedAfter);

}  // namespace scrivo
