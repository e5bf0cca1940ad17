#pragma once
// The raw-data list (control 1074): the box's analog inputs, counter rates
// and accumulated counts of the latest raw record, in the vertical (mode 0)
// or horizontal (mode 1) layout. Its cells are never edited.

#include "shared/records/RawAcquisitionRecord.h"
#include "shared/widgets/CGridCtrl.h"

namespace scrivo {

class CRawDataCtrl : public korvane::CGridCtrl {
 public:
  explicit CRawDataCtrl(QWidget* parent = nullptr);

  void InsertChannelRows();
  // Rebuilds columns and rows for another mode; the same mode changes nothing.
  void SetMode(int mode);
  void UpdateValues(const korvane::RawAcquisitionRecord& raw);
  int Mode() const { return m_nMode; }

  bool CanEditCell(int row, int column) override;

 private:
  // The vertical layout's columns, as the list is attached.
  void PreSubclassWindow();
  void MakeColumns();
  void SetCell(int row, int column, const std::string& text);
  void FitLabelColumns();

  int m_nMode = 0;
};

}  // namespace scrivo
