// The main frame's placement from its stored profile values.
#include <gtest/gtest.h>

#include "KRReport/app/FramePlacement.h"

namespace krreport {
namespace {

TEST(FramePlacementTest, FollowsTheStoredValuesBackOntoTheScreen) {
  const ScreenArea screen{0, 24, 1024, 768, 32, 32};
  EXPECT_FALSE(PlaceFrame({}, screen));
  // A last value of -1 gives no placement, while the negative first two coordinates of the
  // maximised case are accepted.
  EXPECT_FALSE(PlaceFrame({1, 10, 10, 400, -1}, screen));

  const auto small = PlaceFrame({1, 100, 100, 150, 150}, screen);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, 200);
  EXPECT_EQ(small->height, 200);
  EXPECT_EQ(small->x, 100);
  EXPECT_EQ(small->y, 124);

  // The corner is held 32 short of 1024 and 768, giving 992 and 736, and the stored width is kept.
  const auto beyond = PlaceFrame({1, 5000, 3000, 5600, 3800}, screen);
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->x, 1024 - 32);
  EXPECT_EQ(beyond->y, 768 - 32);
  EXPECT_EQ(beyond->width, 800);

  // Top -5 and left -10 are brought to 0, and the maximised command is passed on.
  const auto maximised = PlaceFrame({kSwShowMaximized, -5, -10, 500, 700}, {0, 0, 1024, 768, 32, 32});
  ASSERT_TRUE(maximised);
  EXPECT_EQ(maximised->showCommand, kSwShowMaximized);
  EXPECT_EQ(maximised->x, 0);
  EXPECT_EQ(maximised->y, 0);
}

}  // namespace
}  // namespace krreport
