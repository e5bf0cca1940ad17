/*
 * Chooses the in-place editor by column, handing the base grid a list of item names for column 0.
 */
#include "Fathomel/ui/CComboGridCtrl.h"

#include "Fathomel/wellschematic/WellItem.h"
#include "shared/widgets/CInPlaceEdit.h"
#include "shared/widgets/CInPlaceList.h"

namespace fathomel {

namespace {

// The names are converted afresh for each edit of column 0 and keep the order of WellItemNames.
QStringList TypeNames() {
  QStringList names;
  for (const char* name : WellItemNames()) names << QString::fromLatin1(name);
  return names;
}

}  // namespace

CComboGridCtrl::CComboGridCtrl(QWidget* parent) : korvane::CGridCtrl(parent) { SetEditLabels(true); }

QWidget* CComboGridCtrl::EditCell(int row, int column) {
  if (column == 0) return EditListCell(row, column, TypeNames());
  return EditTextCell(row, column);
}

}  // namespace fathomel
