/*
 * Flattens the file's lists by kind into one run of rows that can be mapped back to a transducer
 * by the kind and index they carry.
 */
#include "Weight/ui/CalFileRows.h"

#include "Weight/ui/LoadCellText.h"

namespace heftor {

using namespace korvane::calibration;

std::vector<TransducerRow> GroupRows(const korvane::CalFile& file) {
  std::vector<TransducerRow> rows;
  for (std::uint32_t kind = 0; kind < kTransducerKindCount; ++kind) {
    const auto& cells = file.List(kind);
    if (cells.empty()) continue;
    // Three cells of kind 2 give a heading (-1, -1), then (2, 0), (2, 1) and (2, 2).
    rows.push_back({TransducerKindName(kind), -1, -1});
    for (std::size_t index = 0; index < cells.size(); ++index) {
      rows.push_back({korvane::FixedText(cells[index]->m_settings.szName), static_cast<int>(kind),
                      static_cast<int>(index)});
    }
  }
  return rows;
}

}  // namespace heftor
