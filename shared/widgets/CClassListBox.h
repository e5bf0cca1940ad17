#pragma once
// A list box of transducers under headings: an item whose data is non-zero
// is a heading (grey, bold), the others are transducers, indented by two
// blanks; a selected item is filled dark blue.

#include <QListWidget>
#include <QString>
#include <QStyleOptionViewItem>

namespace korvane {
inline namespace widgets {

class CClassListBox : public QListWidget {
  Q_OBJECT

 public:
  static constexpr QRgb kHeadingFill = qRgb(212, 208, 200);
  static constexpr QRgb kSelectedFill = qRgb(0, 0, 125);

  explicit CClassListBox(QWidget* parent = nullptr);

  // Adds the text with its data; returns its index.
  int AddItem(const QString& text, quintptr itemData);
  quintptr GetItemData(int index) const;
  bool IsHeading(int index) const { return GetItemData(index) != 0; }

  // Draws one item: fill, font and indent by its kind and selection.
  static void DrawItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
};

}  // namespace widgets
}  // namespace korvane
