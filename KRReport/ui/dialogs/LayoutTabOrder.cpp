#include "KRReport/ui/dialogs/LayoutTabOrder.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace krreport {
namespace {

struct Placed {
  int row;
  int column;
  QLayoutItem* item;
};

// The layout's items in reading order. A grid and a form list theirs in the
// order they were added, so their cells decide; boxes list theirs in place.
std::vector<Placed> ItemsInPlace(QLayout* layout) {
  std::vector<Placed> items;
  const auto* grid = qobject_cast<QGridLayout*>(layout);
  const auto* form = qobject_cast<QFormLayout*>(layout);
  const auto* box = qobject_cast<QBoxLayout*>(layout);
  const bool reversed = box != nullptr && (box->direction() == QBoxLayout::RightToLeft ||
                                           box->direction() == QBoxLayout::BottomToTop);
  for (int i = 0; i < layout->count(); ++i) {
    int row = 0, column = reversed ? -i : i, rowSpan = 0, columnSpan = 0;
    if (grid != nullptr) {
      grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
    } else if (form != nullptr) {
      QFormLayout::ItemRole role = QFormLayout::LabelRole;
      form->getItemPosition(i, &row, &role);
      column = role == QFormLayout::FieldRole ? 1 : 0;
    }
    items.push_back({row, column, layout->itemAt(i)});
  }
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return items;
}

void Collect(QLayout* layout, std::vector<QWidget*>& chain) {
  for (const Placed& placed : ItemsInPlace(layout)) {
    if (QLayout* inner = placed.item->layout()) {
      Collect(inner, chain);
    } else if (QWidget* widget = placed.item->widget()) {
      if ((widget->focusPolicy() & Qt::TabFocus) != 0) chain.push_back(widget);
      // A container (group box, button box, page) is entered where it stands.
      if (widget->layout() != nullptr) Collect(widget->layout(), chain);
    }
  }
}

}  // namespace

void TabOrderFromLayout(QWidget* top) {
  if (top == nullptr || top->layout() == nullptr) return;
  std::vector<QWidget*> chain;
  Collect(top->layout(), chain);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace krreport
