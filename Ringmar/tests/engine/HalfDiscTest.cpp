/*
 * Checks the half-disc geometry with hand-worked numbers: radius, offset and outline for several
 * client shapes, then the slider's place, the hit codes and the drag arithmetic. No window is
 * needed, since the code under test takes and returns plain integers.
 */
#include <gtest/gtest.h>

#include "Ringmar/HalfDisc.h"

namespace ringmar {
namespace {

TEST(HalfDisc, RadiusAndOffsetFromTheClientSize) {
  struct Case {
    int width, height, radius, offset;
    std::size_t points;
  };
  // In the last row 401 / 2 = 200 exceeds the height, so R is 100, the offset (401 - 200) / 2 =
  // 100 and the outline has 2 * 100 + 1 points.
  const Case cases[] = {
      {400, 200, 200, 0, 401},    // twice as wide as high: a full half disc
      {600, 200, 200, 100, 401},  // wider: centred, 2R + 1 points
      {400, 300, 200, 0, 401},    // higher: the base stays at R
      {401, 100, 100, 100, 201},
  };
  for (const Case& c : cases) {
    HalfDisc disc(c.width, c.height);
    EXPECT_EQ(disc.Radius(), c.radius) << c.width << "x" << c.height;
    EXPECT_EQ(disc.Offset(), c.offset) << c.width << "x" << c.height;
    EXPECT_EQ(disc.Region().size(), c.points) << c.width << "x" << c.height;
  }
}

TEST(HalfDisc, RegionRunsOverTheUpperHalfCircle) {
  HalfDisc disc(400, 200);
  const auto& region = disc.Region();
  EXPECT_EQ(region.front().x, 0);
  EXPECT_NEAR(region.front().y, 200, 1);  // sin 180 degrees is not exactly 0
  // Step 200 of 400 is 90 degrees, the top of the arc.
  EXPECT_EQ(region[200], (DiscPoint{200, 0}));
  EXPECT_EQ(region.back().y, 200);
  EXPECT_GE(region.back().x, 399);
}

TEST(HalfDisc, SliderSitsCentredOnTheBase) {
  // Left is 100 + 200 / 2, the width is R and the bottom is 0.95 * 200.
  EXPECT_EQ(HalfDisc(600, 200).Slider(), (SliderPlace{200, 200, 190}));
}

TEST(HalfDisc, HitCodes) {
  HalfDisc disc(400, 200);  // centre (200, 200), R 200
  struct Case {
    int x, y;
    HitCode code;
  };
  // At (60, 60) the distance is 197 and the band 9; only 3 pixels remain to the arc, so it is an
  // edge.
  const Case cases[] = {
      {200, 100, HitCode::Interior},    {200, 2, HitCode::Vertical},   // top edge
      {100, 198, HitCode::Vertical},                                   // on the base
      {60, 60, HitCode::OtherDiagonal}, {340, 60, HitCode::Diagonal},  // upper left, upper right edges
  };
  for (const Case& c : cases) {
    EXPECT_EQ(disc.Hit(c.x, c.y), c.code) << c.x << "," << c.y;
  }
}

TEST(HalfDisc, MovesSnapHorizontallyToEightPixels) {
  EXPECT_EQ(MoveStep(13, 5), (DiscPoint{8, 5}));
  EXPECT_EQ(MoveStep(7, -3), (DiscPoint{0, -3}));
  EXPECT_EQ(MoveStep(-1, 0), (DiscPoint{-8, 0}));
}

TEST(HalfDisc, ResizeBelowTheMinimumRadiusIsIgnored) {
  EXPECT_EQ(ResizeGrowth(230, 200, 192), 30);
  // 195 still passes the minimum of 192, so the negative growth shrinks the window.
  EXPECT_EQ(ResizeGrowth(195, 200, 192), -5);
  EXPECT_EQ(ResizeGrowth(150, 200, 192), 0);
}

}  // namespace
}  // namespace ringmar
