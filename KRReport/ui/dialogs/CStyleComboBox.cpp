/*
 * Draws a small line sample for each pen style and fills the list with them, so an item's index is
 * its style number and its text stays empty.
 */
#include "KRReport/ui/dialogs/CStyleComboBox.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace krreport {

QImage CStyleComboBox::StyleImage(int style, bool framed) {
  QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  static constexpr Qt::PenStyle kPens[kStyles] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine};
  // An index outside 0 to 2 takes the solid pen, so 7 draws the same sample as 0.
  painter.setPen(QPen(Qt::black, 1, kPens[style >= 0 && style < kStyles ? style : 0], Qt::FlatCap));
  painter.drawLine(3, kImageHeight / 2, kImageWidth - 4, kImageHeight / 2);
  if (framed) {
    painter.setPen(QPen(Qt::black, 1));
    // A one-pixel outline reaches one pixel past the given size, so 51 x 11 just fits the image.
    painter.drawRect(0, 0, kImageWidth - 1, kImageHeight - 1);
  }
  return image;
}

CStyleComboBox::CStyleComboBox(QWidget* parent) : QComboBox(parent) {
  setIconSize(QSize(kImageWidth, kImageHeight));
  for (int k = 0; k < kStyles; ++k) {
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(StyleImage(k, false)), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(StyleImage(k, true)), QIcon::Selected);
    addItem(icon, QString());
  }
  setCurrentIndex(0);
}

}  // namespace krreport
