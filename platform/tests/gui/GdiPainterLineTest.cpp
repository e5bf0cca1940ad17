// The painter's thin polylines where the image cannot take them directly:
// the same pixels, and nothing at all on an image painting cannot begin on.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/gui/GdiPainter.h"

namespace platform {
namespace {

const std::vector<GdiPoint> kCrowded = {{0, 0},  {0, 50}, {1, 5},  {1, 60}, {2, 3},
                                        {2, 70}, {3, 9},  {3, 40}, {4, 80}};

TEST(GdiPainterLine, AClipOrAnotherFormatGivesTheSamePixels) {
  QImage plain(8, 90, QImage::Format_RGB32);
  plain.fill(Qt::white);
  QImage clipped = plain.copy(), premultiplied = plain.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QImage wide = plain.convertToFormat(QImage::Format_RGB888);
  for (QImage* image : {&plain, &clipped, &premultiplied, &wide}) {
    GdiPainter dc(*image);
    if (image == &clipped) dc.qPainter().setClipRect(0, 0, 8, 90);
    dc.selectPen({GdiPen::Style::Solid, 0, rgb(255, 0, 0)});
    dc.polyline(kCrowded);
    EXPECT_FALSE(dc.qPainter().hasClipping() && image != &clipped);
  }
  EXPECT_EQ(clipped, plain);
  EXPECT_EQ(premultiplied.convertToFormat(QImage::Format_RGB32), plain);
  EXPECT_EQ(wide.convertToFormat(QImage::Format_RGB32), plain);
}

TEST(GdiPainterLine, ANullImageTakesNothing) {
  QImage none;
  GdiPainter dc(none);
  dc.selectPen({GdiPen::Style::Solid, 0, rgb(255, 0, 0)});
  dc.polyline(kCrowded);
  EXPECT_TRUE(none.isNull());
}

}  // namespace
}  // namespace platform
