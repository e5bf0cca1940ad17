// The 21-colour swatch list.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "shared/widgets/CColorComboEx.h"

namespace korvane {
namespace {

TEST(CColorComboEx, SelectsByColourAndFallsBackToBlack) {
  CColorComboEx combo;
  EXPECT_EQ(combo.count(), 21);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.SelectColor(0x0000FF), 1);  // red
  EXPECT_EQ(combo.SelectedColor(), 0x0000FFu);
  EXPECT_EQ(combo.SelectColor(0x408000), 12);  // RGB(0, 128, 64), the speed colour
  EXPECT_EQ(combo.SelectColor(0x030201), 0);   // not in the table: black
  EXPECT_EQ(combo.SelectedColor(), 0u);
  EXPECT_EQ(CColorComboEx::ColorAt(20), 0xC080FFu);  // RGB(255, 128, 192)
  EXPECT_EQ(CColorComboEx::ColorAt(21), 0u);
  EXPECT_EQ(CColorComboEx::ColorAt(-1), 0u);
}

TEST(CColorComboEx, DrawsTheSwatchInsideABlackFrame) {
  CColorComboEx combo;
  QImage image(60, 18, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(3, 0));
  }
  EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(image.pixelColor(30, 9), QColor(0, 0, 255));  // blue
  EXPECT_EQ(image.pixelColor(1, 1), QColor(255, 255, 255));
}

// The report's 15-colour list keeps its selection for a colour it lacks.
TEST(CColorComboEx, ReportTableKeepsTheSelectionForAnUnknownColour) {
  CColorComboEx combo(CColorComboEx::Palette::Report15);
  EXPECT_EQ(combo.count(), 15);
  EXPECT_EQ(combo.SelectColor(0x0000FF), 1);  // red
  EXPECT_EQ(combo.SelectColor(0x030201), 15);
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(combo.SelectedColor(), 0x0000FFu);
  EXPECT_EQ(combo.SelectColor(0x800000), 7);  // navy: index 8 in the depth panel's table
  EXPECT_EQ(combo.Color(14), 0xC0C0C0u);      // silver
  EXPECT_EQ(combo.Color(15), 0u);
  QImage image(60, 18, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(12, 0));
  }
  EXPECT_EQ(image.pixelColor(30, 9), QColor(128, 128, 0));  // olive
  // The closed list shows the selected swatch.
  combo.resize(80, 24);
  const QImage closed = combo.grab().toImage();
  EXPECT_EQ(closed.pixelColor(20, 12), QColor(0, 0, 128));  // navy, selected above
}

}  // namespace
}  // namespace korvane
