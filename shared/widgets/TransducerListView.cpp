/*
 * Keeps the transducer rows beside the list box and adds one item per row in the same order, so a
 * box row number doubles as an index into the rows. Lookups by kind and index search those stored
 * rows, so Fill has to come first. Both widgets are borrowed and are not deleted here.
 */
#include "shared/widgets/TransducerListView.h"
#include "platform/text/Windows1252.h"

#include <QLabel>
#include <QSignalBlocker>

namespace korvane {
inline namespace widgets {

TransducerListView::TransducerListView(CClassListBox* box, QLabel* current)
    : m_pBox(box), m_pCurrent(current) {
  m_pBox->setObjectName("1098");
  m_pCurrent->setObjectName("1170");
}

void TransducerListView::Fill(std::vector<TransducerRow> rows) {
  // Refilling is no choice of the operator's: the box stays silent.
  const QSignalBlocker quiet(m_pBox);
  m_aryRows = std::move(rows);
  m_pBox->clear();
  for (const TransducerRow& row : m_aryRows) {
    m_pBox->AddItem(platform::fromWindows1252(row.text), row.kind < 0 ? 1 : 0);
  }
}

void TransducerListView::Select(int kind, int index) {
  const int row = Row(kind, index);
  if (row >= 0) {
    const QSignalBlocker quiet(m_pBox);
    m_pBox->setCurrentRow(row);
  }
}

std::optional<std::pair<int, int>> TransducerListView::Selection() const {
  const int row = m_pBox->currentRow();
  // The current row can be unselected, so being current is not enough to count as a selection.
  if (row < 0 || row >= m_pBox->count() || !m_pBox->item(row)->isSelected()) {
    return std::nullopt;
  }
  return Entry(row);
}

QString TransducerListView::RowText(int kind, int index) const {
  const int row = Row(kind, index);
  // The -1 must be caught before the cast, which would turn it into a huge index.
  return row < 0 ? QString() : platform::fromWindows1252(m_aryRows[static_cast<std::size_t>(row)].text);
}

void TransducerListView::ShowCurrent(int kind, int index) {
  m_pCurrent->setText("Current Transducer is: " + RowText(kind, index));
}

}  // namespace widgets
}  // namespace korvane
