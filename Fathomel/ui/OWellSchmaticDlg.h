#pragma once
// "Well Schematic": the editor of the well's item list. It opens on the
// store's list in the depth unit; OK sorts the rows by depth, drops rows
// whose depth and length are both 0 and saves the rest to the store.

#include <QDialog>
#include <cstdint>
#include <vector>

#include "Fathomel/wellschematic/WellItemList.h"
#include "Fathomel/wellschematic/WellItemRows.h"

class QPushButton;

namespace fathomel {

class CComboGridCtrl;

class OWellSchmaticDlg : public QDialog {
  Q_OBJECT

 public:
  // `depthUnit` 0 metres, 1 feet. Loads the list from the store below
  // `settingsKey` (the depth panel's key when empty).
  explicit OWellSchmaticDlg(std::uint32_t depthUnit, QWidget* parent = nullptr, std::string settingsKey = {});

  CComboGridCtrl* Grid() const { return m_pGrid; }
  const WellItemList& List() const { return m_list; }
  // The data rows as the grid shows them.
  std::vector<WellItemRow> Rows() const;

  void OnAddRow();
  void OnInsertRow();
  void OnDeleteRow();
  void OnClearRows();
  void accept() override;

 protected:
  // The columns fill the grid once it has its size.
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();
  void SetRow(int row, const WellItemRow& texts);
  void SetRows(const std::vector<WellItemRow>& rows);
  void FitColumns();

  std::uint32_t m_nDepthUnit;
  WellItemList m_list;
  CComboGridCtrl* m_pGrid;
  bool m_bColumnsFitted = false;
};

}  // namespace fathomel
