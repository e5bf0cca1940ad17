/*
 * Fills a combo box with one textless item per entry of a fixed colour table and paints swatches
 * in both the open list and the closed field. The palette chosen at construction selects the
 * table, and Colors() is the one place that makes this choice. Item indexes and table indexes are
 * the same numbers, so a selection turns into a colour by plain lookup.
 */
#include "shared/widgets/CColorComboEx.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace korvane {
inline namespace widgets {

namespace {

// Packs red lowest: Rgb(0, 64, 128) is 0x4000 | 0x800000 = 0x804000.
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
}

// The order is part of the meaning, because callers work with indexes. Entry 0 must stay black, as
// SelectColor falls back to it.
constexpr std::array<std::uint32_t, CColorComboEx::kColors> kTable{
    Rgb(0, 0, 0),       Rgb(255, 0, 0),     Rgb(0, 255, 0),  Rgb(0, 0, 255),   Rgb(0, 255, 255),
    Rgb(255, 0, 255),   Rgb(255, 255, 0),   Rgb(0, 64, 128), Rgb(0, 0, 128),   Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128),   Rgb(0, 128, 64), Rgb(0, 128, 0),   Rgb(128, 128, 0),
    Rgb(128, 128, 128), Rgb(192, 192, 192), Rgb(128, 64, 0), Rgb(255, 128, 0), Rgb(128, 128, 255),
    Rgb(255, 128, 192)};

// Indexes do not carry over between the tables: Rgb(0, 0, 128) is entry 7 here and entry 8 in the
// larger one.
constexpr std::array<std::uint32_t, CColorComboEx::kReportColors> kReportTable{
    Rgb(0, 0, 0),     Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(0, 0, 255),     Rgb(0, 255, 255),
    Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(0, 0, 128),   Rgb(0, 128, 128),   Rgb(128, 0, 0),
    Rgb(128, 0, 128), Rgb(0, 128, 0),   Rgb(128, 128, 0), Rgb(128, 128, 128), Rgb(192, 192, 192)};

// Undoes Rgb: 0x804000 gives red 0, green 64, blue 128. Bits above the low 24 are ignored here,
// though SelectColor compares them.
QColor ToQColor(std::uint32_t color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Each item: its colour inset by 2 pixels, a focus frame when selected, a black frame round it.
class SwatchDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect inner = option.rect.adjusted(2, 2, -2, -2);
    // The cast relies on the delegate being created with its combo box as parent; any other parent
    // would make it invalid.
    const auto* combo = static_cast<const CColorComboEx*>(parent());
    painter->fillRect(inner, ToQColor(combo->Color(index.row())));
    if (option.state & QStyle::State_Selected) {
      painter->setPen(QPen(Qt::white, 1, Qt::DotLine));
      // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the corner
      // is pulled in to stay inside.
      painter->drawRect(inner.adjusted(0, 0, -1, -1));
    }
    painter->setPen(Qt::black);
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {60, 18}; }
};

}  // namespace

CColorComboEx::CColorComboEx(QWidget* parent) : CColorComboEx(Palette::Depth21, parent) {}

CColorComboEx::CColorComboEx(Palette palette, QWidget* parent) : QComboBox(parent), m_palette(palette) {
  setItemDelegate(new SwatchDelegate(this));
  const auto colors = Colors();
  // The box starts empty, so the item added in round k has index k, matching its table entry.
  for (int k = 0; k < static_cast<int>(colors.size()); ++k) {
    addItem(QString());
    setItemData(k, ToQColor(colors[k]), Qt::DecorationRole);
  }
  setCurrentIndex(0);
}

void CColorComboEx::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // Without a selection the field stays bare rather than showing the black that SelectedColor
  // would return.
  if (currentIndex() < 0) return;
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  const QRect swatch = field.adjusted(2, 2, -2, -2);
  painter.fillRect(swatch, ToQColor(SelectedColor()));
  painter.setPen(Qt::black);
  painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

// The span points into tables of static lifetime, so it stays valid after the call.
std::span<const std::uint32_t> CColorComboEx::Colors() const {
  if (m_palette == Palette::Report15) return kReportTable;
  return kTable;
}

int CColorComboEx::SelectColor(std::uint32_t color) {
  const auto colors = Colors();
  for (int k = 0; k < static_cast<int>(colors.size()); ++k) {
    if (colors[k] == color) {
      setCurrentIndex(k);
      return k;
    }
  }
  // 15 is one past the last index of this table, so it cannot be mistaken for a match; the current
  // selection is left alone.
  if (m_palette == Palette::Report15) return kReportColors;
  setCurrentIndex(0);
  return 0;
}

std::uint32_t CColorComboEx::SelectedColor() const { return Color(currentIndex()); }

// currentIndex() is -1 when nothing is selected, which the range check turns into 0, black.
std::uint32_t CColorComboEx::Color(int index) const {
  const auto colors = Colors();
  return index >= 0 && index < static_cast<int>(colors.size()) ? colors[index] : 0;
}

std::uint32_t CColorComboEx::ColorAt(int index) { return index >= 0 && index < kColors ? kTable[index] : 0; }

const std::array<std::uint32_t, CColorComboEx::kColors>& CColorComboEx::Table() { return kTable; }

const std::array<std::uint32_t, CColorComboEx::kReportColors>& CColorComboEx::ReportTable() {
  return kReportTable;
}

}  // namespace widgets
}  // namespace korvane
