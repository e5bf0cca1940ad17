/*
 * Lays out a list box in headed groups and remembers where each group begins. Fill records the
 * heading line and the count per kind, and the two lookups work from those records, so they hold
 * only until the list changes.
 */
#include "Weight/ui/TransducerGroups.h"

#include <QSignalBlocker>

#include "shared/widgets/CClassListBox.h"
#include "Weight/ui/LoadCellText.h"

namespace heftor {

using namespace korvane::calibration;

void TransducerGroups::Fill(CClassListBox& list, const korvane::CalFile& file) {
  // Keeps clearing and refilling from signalling the list's listeners midway.
  const QSignalBlocker quiet(&list);
  list.clear();
  for (std::uint32_t kind = 0; kind < kTransducerKindCount; ++kind) {
    const auto& cells = file.List(kind);
    m_aryGroups[kind] = {-1, static_cast<int>(cells.size())};
    if (cells.empty()) continue;
    // Headings carry kind + 1, so they are never 0, the value that names carry.
    m_aryGroups[kind].line = list.AddItem(QString::fromStdString(TransducerKindName(kind)), kind + 1);
    for (const auto& cell : cells) list.AddItem(NameText(cell->m_settings), 0);
  }
}

int TransducerGroups::LineOf(std::uint32_t kind, int index) const {
  if (!IsTransducerKind(kind) || m_aryGroups[kind].line < 0) return -1;
  return m_aryGroups[kind].line + index + 1;
}

std::optional<std::pair<std::uint32_t, int>> TransducerGroups::MapLine(int line) const {
  for (std::uint32_t kind = 0; kind < kTransducerKindCount; ++kind) {
    const Group& group = m_aryGroups[kind];
    if (group.line >= 0 && line > group.line && line <= group.line + group.count) {
      return std::make_pair(kind, line - group.line - 1);
    }
  }
  return std::nullopt;
}

}  // namespace heftor
