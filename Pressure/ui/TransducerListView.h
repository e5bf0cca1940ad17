#pragma once
// The grouped transducer list box of the two transducer dialogs (control
// 1098) with its "Current Transducer is: " line (1170).

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "Pressure/TransducerRows.h"
#include "shared/widgets/CClassListBox.h"

class QLabel;

namespace baromix {

class TransducerListView {
 public:
  TransducerListView(korvane::CClassListBox* box, QLabel* current);

  // Refills the box from the list; the rows stay for the lookups below.
  void Fill(const korvane::CCalibPressure& list);
  // Selects the entry's row (nothing when it has none).
  void Select(int kind, int index);
  // The selected entry as (kind, index); none for no selection or a heading.
  std::optional<std::pair<int, int>> Selection() const;
  QString RowText(int kind, int index) const;
  // "Current Transducer is: " and the entry's row text.
  void ShowCurrent(int kind, int index);

 private:
  korvane::CClassListBox* m_pBox;
  QLabel* m_pCurrent;
  std::vector<TransducerRow> m_aryRows;
};

}  // namespace baromix
