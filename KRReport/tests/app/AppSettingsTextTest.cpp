// The sample interval and logo scale typed into the small settings dialogs,
// and the main frame's placement from its stored profile values.
#include <gtest/gtest.h>

#include <limits>

#include "KRReport/app/FramePlacement.h"
#include "KRReport/app/TextNumbers.h"

namespace krreport {
namespace {

// Whole steps of 5 ms are kept and the rest is cut off: 1.237 s holds 247 steps, which make 1.235,
// and 0.0049 holds none. Text without a number and negative input give 0, and a large finite value
// stops at 86400.
TEST(SampleIntervalText, IsAWholeMultipleOfFiveMillisecondsTowardZero) {
  const struct {
    const char* text;
    // Empty means the text was refused, which differs from the 0.0 that a text such as "abc"
    // gives.
    std::optional<double> seconds;
  } cases[] = {
      {"1.237", 1.235},      {"0.004", 0.0},  {"0.0049", 0.0},    {"2", 2.0},
      {"abc", 0.0},          {"-3", 0.0},     {"1e300", 86400.0}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {"0.25s", 0.25},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseSampleInterval(c.text), c.seconds) << c.text;
  EXPECT_EQ(FormatSampleInterval(1.235), "1.24");  // shown with two decimals, as typed back
  EXPECT_EQ(FormatSampleInterval(0.25), "0.25");
}

TEST(LogoScaleText, ReadsTheNumberAndRefusesWhatIsNotFinite) {
  EXPECT_EQ(ParseLogoScale("1.5"), 1.5);
  EXPECT_EQ(ParseLogoScale("x"), 0.0);
  EXPECT_EQ(ParseLogoScale("1e9"), kLargestLogoScale);
  EXPECT_EQ(ParseLogoScale("-inf"), std::nullopt);
  EXPECT_EQ(FormatLogoScale(1.0), "1.000");
}

TEST(FramePlacementTest, FollowsTheStoredValuesBackOntoTheScreen) {
  const ScreenArea screen{0, 24, 1024, 768, 32, 32};
  EXPECT_FALSE(PlaceFrame({}, screen));
  EXPECT_FALSE(PlaceFrame({1, 10, 10, 400, -1}, screen));

  // The stored 50 by 50 is raised to 200 by 200, and the screen's top of 24 is added to y: 100 +
  // 24 = 124.
  const auto small = PlaceFrame({1, 100, 100, 150, 150}, screen);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width, 200);
  EXPECT_EQ(small->height, 200);
  EXPECT_EQ(small->x, 100);
  EXPECT_EQ(small->y, 124);

  // The coordinates are stored as top, left, bottom, right, so the width is 3800 - 3000 = 800.
  const auto beyond = PlaceFrame({1, 5000, 3000, 5600, 3800}, screen);
  ASSERT_TRUE(beyond);
  EXPECT_EQ(beyond->x, 1024 - 32);
  EXPECT_EQ(beyond->y, 768 - 32);
  EXPECT_EQ(beyond->width, 800);

  const auto maximised = PlaceFrame({kSwShowMaximized, -5, -10, 500, 700}, {0, 0, 1024, 768, 32, 32});
  ASSERT_TRUE(maximised);
  EXPECT_EQ(maximised->showCommand, kSwShowMaximized);
  EXPECT_EQ(maximised->x, 0);
  EXPECT_EQ(maximised->y, 0);
}

}  // namespace
}  // namespace krreport
