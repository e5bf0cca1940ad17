/*
 * Shows the grouped transducers in a list box and translates between box rows and (kind, index)
 * pairs. Fill builds m_aryRows and the box in the same order, so a row number is valid in both;
 * the lookups depend on that and need a Fill first.
 */
#include "Pressure/ui/TransducerListView.h"

#include <QLabel>
#include <QSignalBlocker>

namespace baromix {

TransducerListView::TransducerListView(korvane::CClassListBox* box, QLabel* current)
    : m_pBox(box), m_pCurrent(current) {
  m_pBox->setObjectName("1098");
  m_pCurrent->setObjectName("1170");
}

void TransducerListView::Fill(const korvane::CCalibPressure& list) {
  // Refilling is no choice of the operator's: the box stays silent.
  const QSignalBlocker quiet(m_pBox);
  m_aryRows = GroupRows(list);
  m_pBox->clear();
  for (const TransducerRow& row : m_aryRows) {
    // A negative kind marks a heading row.
    m_pBox->AddItem(QString::fromStdString(row.text), row.kind < 0 ? 1 : 0);
  }
}

void TransducerListView::Select(int kind, int index) {
  const int row = RowOf(m_aryRows, kind, index);
  // An entry without a row leaves the present selection alone.
  if (row >= 0) {
    const QSignalBlocker quiet(m_pBox);
    m_pBox->setCurrentRow(row);
  }
}

std::optional<std::pair<int, int>> TransducerListView::Selection() const {
  const int row = m_pBox->currentRow();
  // A list box can have a current row that is not selected, so both are tested.
  if (row < 0 || row >= static_cast<int>(m_aryRows.size()) || !m_pBox->item(row)->isSelected() ||
      m_aryRows[static_cast<std::size_t>(row)].kind < 0) {
    return std::nullopt;
  }
  const TransducerRow& entry = m_aryRows[static_cast<std::size_t>(row)];
  return std::make_pair(entry.kind, entry.index);
}

QString TransducerListView::RowText(int kind, int index) const {
  const int row = RowOf(m_aryRows, kind, index);
  // An unknown entry gives an empty text.
  return row < 0 ? QString() : QString::fromStdString(m_aryRows[static_cast<std::size_t>(row)].text);
}

void TransducerListView::ShowCurrent(int kind, int index) {
  m_pCurrent->setText("Current Transducer is: " + RowText(kind, index));
}

}  // namespace baromix
