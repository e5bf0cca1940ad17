/*
 * Adds entries with a number attached and paints them through a delegate that hands each one to
 * the static DrawItem. That number alone tells headings from ordinary entries, both in painting
 * and in lookups, so the role it is stored under must be the same in all three places.
 */
#include "shared/widgets/CClassListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace korvane {
inline namespace widgets {

namespace {

constexpr int kDataRole = Qt::UserRole;

class ClassItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    CClassListBox::DrawItem(painter, option, index);
  }
};

}  // namespace

void CClassListBox::DrawItem(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  const bool heading = index.data(kDataRole).value<quintptr>() != 0;
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  QFont font = option.font;
  QColor fill = option.palette.color(QPalette::Base);
  QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
  // The heading fill is applied after this one and wins: a selected heading stays grey but keeps
  // the highlighted text colour.
  if (selected) fill = QColor(CClassListBox::kSelectedFill);
  if (heading) {
    fill = QColor(CClassListBox::kHeadingFill);
    font.setWeight(QFont::Bold);
  }
  // The view uses one painter for many items, so the font and pen set here must not carry over to
  // the next.
  painter->save();
  painter->fillRect(option.rect, fill);
  painter->setFont(font);
  painter->setPen(text);
  const QString shown = heading ? index.data().toString() : "  " + index.data().toString();
  painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
  painter->restore();
}

CClassListBox::CClassListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new ClassItemDelegate(this));
}

int CClassListBox::AddItem(const QString& text, quintptr itemData) {
  // Constructing the item with the list as parent also appends it, so row() can find its index
  // afterwards.
  auto* item = new QListWidgetItem(text, this);
  item->setData(kDataRole, QVariant::fromValue(itemData));
  return row(item);
}

// An index outside the list gives 0, the same answer as for an entry that is no heading.
quintptr CClassListBox::GetItemData(int index) const {
  const QListWidgetItem* entry = item(index);
  return entry ? entry->data(kDataRole).value<quintptr>() : 0;
}

}  // namespace widgets
}  // namespace korvane
