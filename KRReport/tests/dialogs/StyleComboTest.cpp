// The line-style list.
#include <gtest/gtest.h>

#include "KRReport/ui/dialogs/CStyleComboBox.h"

namespace krreport {
namespace {

// Checks the line-style list by counting dark pixels in single rows of its sample images: the
// middle row tells solid, dotted and dashed apart, and the top row shows whether the frame is
// drawn.
int DarkPixels(const QImage& image, int y) {
  int count = 0;
  // The comparison adds 1 for a pixel darker than mid-grey and 0 otherwise.
  for (int x = 0; x < image.width(); ++x) count += qGray(image.pixel(x, y)) < 128;
  return count;
}

TEST(CStyleComboBox, HoldsSolidDottedAndDashedSamples) {
  CStyleComboBox combo;
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), 0);
  const int mid = CStyleComboBox::kImageHeight / 2;
  const int solid = DarkPixels(CStyleComboBox::StyleImage(0, false), mid);
  const int dotted = DarkPixels(CStyleComboBox::StyleImage(1, false), mid);
  const int dashed = DarkPixels(CStyleComboBox::StyleImage(2, false), mid);
  EXPECT_GE(solid, 44);  // an unbroken line
  EXPECT_LT(dotted, solid);
  EXPECT_LT(dashed, solid);
  EXPECT_NE(dotted, dashed);
  // The selected image adds the frame.
  EXPECT_EQ(DarkPixels(CStyleComboBox::StyleImage(1, true), 0), CStyleComboBox::kImageWidth);
  EXPECT_EQ(DarkPixels(CStyleComboBox::StyleImage(1, false), 0), 0);
}

}  // namespace
}  // namespace krreport
