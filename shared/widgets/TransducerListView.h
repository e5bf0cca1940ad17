#pragma once
// The grouped transducer list box of the transducer dialogs (control 1098)
// with its "Current Transducer is: " line (1170), filled from the program's
// transducer rows.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "shared/calibration/TransducerRowMap.h"
#include "shared/widgets/CClassListBox.h"

class QLabel;

namespace korvane {
inline namespace widgets {

class TransducerListView {
 public:
  TransducerListView(CClassListBox* box, QLabel* current);

  // Refills the box from the rows; the rows stay for the lookups below.
  void Fill(std::vector<TransducerRow> rows);
  // Selects the entry's row (nothing when it has none).
  void Select(int kind, int index);
  // The selected entry as (kind, index); none for no selection or a heading.
  std::optional<std::pair<int, int>> Selection() const;
  // The row of an entry (-1 for none) and the entry of a row.
  int Row(int kind, int index) const { return RowOf(m_aryRows, kind, index); }
  std::optional<std::pair<int, int>> Entry(int row) const { return EntryAt(m_aryRows, row); }
  QString RowText(int kind, int index) const;
  // "Current Transducer is: " and the entry's row text.
  void ShowCurrent(int kind, int index);

 private:
  CClassListBox* m_pBox;
  QLabel* m_pCurrent;
  std::vector<TransducerRow> m_aryRows;
};

}  // namespace widgets
}  // namespace korvane
