#include <gtest/gtest.h>

#include <optional>

#include "gauges/framework/GaugeWindowGeometry.h"

namespace gauges {
namespace {

TEST(GaugeWindowGeometryTest, RimZonesOfA400PixelWindow) {
  struct Case {
    int x, y, zone;
  };
  // Near the rim r / 20 = 9: points with 200 - r <= 9 are on the rim, and
  // t = 14 around the axes.
  const Case cases[] = {
      {200, 200, 0},  // centre
      {200, 10, 0},   // r 190: 200 - 190 > 9
      {200, 9, 2},    // r 191: top
      {213, 5, 2},    // dx 13 < t
      {214, 5, 1},    // dx 14: upper right
      {395, 200, 4},  // right
      {5, 200, 4},    // left
      {200, 395, 2},  // bottom
      {340, 340, 3},  // lower right
      {60, 340, 1},   // lower left
      {60, 60, 3},    // upper left
      {340, 60, 1},   // upper right
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HitZone(c.x, c.y, 400, 400), c.zone) << c.x << "," << c.y;
  }
  // A small window's band: r 30 gives min(1, 10) = 1.
  EXPECT_EQ(HitZone(30, 58, 60, 60), 0);  // r 28
  EXPECT_EQ(HitZone(30, 59, 60, 60), 2);  // r 29
}

TEST(GaugeWindowGeometryTest, MovesAreQuantisedHorizontallyOnly) {
  const WindowRect at{100, 100, 500, 500};
  struct Case {
    int x, y, left, top;
  };
  const Case cases[] = {{53, 50, 100, 100}, {57, 50, 100, 100}, {58, 53, 108, 103},
                        {47, 50, 92, 100},  {42, 44, 92, 94},   {34, 50, 84, 100}};
  for (const Case& c : cases) {
    const WindowRect moved = MovedRect(at, 50, 50, c.x, c.y);
    EXPECT_EQ(moved.left, c.left) << c.x;
    EXPECT_EQ(moved.top, c.top) << c.y;
    EXPECT_EQ(Width(moved), 400);
  }
  EXPECT_EQ(FloorToEight(-3), -8);
  EXPECT_EQ(FloorToEight(-8), -8);
  EXPECT_EQ(FloorToEight(15), 8);
}

TEST(GaugeWindowGeometryTest, ResizesGrowAboutTheCentreWithinTheLimits) {
  const WindowRect start{100, 100, 300, 300};  // 200 wide: half 100
  struct Case {
    int r;
    std::optional<WindowRect> result;
  };
  const Case cases[] = {
      {100, WindowRect{100, 100, 300, 300}},
      {107, WindowRect{100, 100, 300, 300}},
      {108, WindowRect{92, 92, 308, 308}},
      {99, WindowRect{108, 108, 292, 292}},
      {300, WindowRect{-100, -100, 500, 500}},  // 600 = the maximum
      {308, std::nullopt},                      // 616 > 600
      {28, WindowRect{172, 172, 228, 228}},     // d -72: 56 high
      {27, std::nullopt},                       // d -80: 40 < 48
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResizedRect(start, c.r, 600), c.result) << c.r;
  }
}

TEST(GaugeWindowGeometryTest, PlacementFromTheScreenAndTheStoredRectangle) {
  struct Case {
    int w, h;
    WindowRect stored, base, window;
    int maximum;
  };
  const WindowRect square{10, 20, 410, 420};
  const Case cases[] = {
      // 1024 x 768: s = 384, base (192,192)-(576,576), maximum 768.
      {1024, 768, square, {192, 192, 576, 576}, square, 768},
      {1024, 768, {0, 0, 500, 400}, {192, 192, 576, 576}, {192, 192, 576, 576}, 768},
      {1024, 768, {0, 0, 0, 0}, {192, 192, 576, 576}, {192, 192, 576, 576}, 768},
      // 803 x 605 round down to 800 x 600: s = 300, maximum 600.
      {803, 605, {5, 5, 5, 9}, {150, 150, 450, 450}, {150, 150, 450, 450}, 600},
  };
  for (const Case& c : cases) {
    const WindowPlacement p = PlaceWindow(c.w, c.h, c.stored);
    EXPECT_EQ(p.base, c.base);
    EXPECT_EQ(p.window, c.window);
    EXPECT_EQ(p.maximumSize, c.maximum);
  }
}

TEST(GaugeWindowGeometryTest, ZoomStepsAreAnEighthOfTheBase) {
  const WindowRect base{192, 192, 576, 576};  // 384: steps of 48
  EXPECT_EQ(ZoomIn({100, 100, 500, 500}, base), (WindowRect{52, 52, 548, 548}));
  EXPECT_EQ(ZoomIn({0, 0, 2000, 2000}, base), (WindowRect{-48, -48, 2048, 2048}));  // no upper limit
  EXPECT_EQ(ZoomOut({100, 100, 500, 500}, base), (WindowRect{148, 148, 452, 452}));
  EXPECT_EQ(ZoomOut({100, 100, 200, 200}, base), (WindowRect{148, 148, 152, 152}));
  EXPECT_EQ(ZoomOut({100, 100, 196, 196}, base), std::nullopt);  // would be empty
  EXPECT_EQ(Zoom100({30, 40, 100, 110}, base), (WindowRect{30, 40, 414, 424}));
}

TEST(GaugeWindowGeometryTest, OneHundredPercentComesBackOntoTheScreen) {
  EXPECT_EQ(KeptOnScreen({-30, -5, 70, 95}), (WindowRect{0, 0, 100, 100}));
  EXPECT_EQ(KeptOnScreen({30, 5, 70, 95}), (WindowRect{30, 5, 70, 95}));
  EXPECT_EQ(Digital100({-16, 40, 400, 240}), (WindowRect{0, 40, 200, 140}));
}

TEST(DigitalWindowGeometryTest, BorderZonesAndTheirCursors) {
  struct Case {
    int x, y, zone, cursor;
  };
  // 200 x 100: the border is 10 pixels.
  const Case cases[] = {
      {100, 50, 0, 0}, {10, 10, 0, 0}, {9, 9, 5, 3},    {190, 90, 8, 3}, {9, 90, 7, 1},
      {190, 9, 6, 1},  {9, 50, 3, 4},  {190, 50, 4, 4}, {100, 9, 1, 2},  {100, 90, 2, 2},
  };
  for (const Case& c : cases) {
    const int zone = DigitalBorderZone(c.x, c.y, 200, 100);
    EXPECT_EQ(zone, c.zone) << c.x << "," << c.y;
    EXPECT_EQ(DigitalZoneCursor(zone), c.cursor) << c.x << "," << c.y;
  }
  // The border is at least 2 and at most 10 pixels: 10 high gives 2, 400 high 10.
  EXPECT_EQ(DigitalBorderZone(50, 1, 100, 10), 1);
  EXPECT_EQ(DigitalBorderZone(50, 2, 100, 10), 0);
  EXPECT_EQ(DigitalBorderZone(400, 9, 800, 400), 1);
  EXPECT_EQ(DigitalBorderZone(400, 10, 800, 400), 0);
}

TEST(DigitalWindowGeometryTest, BorderDragsKeepTheShape) {
  const WindowRect start{100, 100, 300, 200};  // 200 x 100
  struct Case {
    int zone, dx, dy;
    std::optional<WindowRect> result;
  };
  const Case cases[] = {
      // The bottom edge down by 10: 20 wider, half as high as wide.
      {2, 0, 10, WindowRect{90, 100, 310, 210}},
      {8, 3, 10, WindowRect{90, 100, 310, 210}},
      // The top edge up by 10 grows it the same way upward.
      {1, 0, -10, WindowRect{90, 90, 310, 200}},
      // The right edge out by 20: 220 wide; the height follows, about the centre.
      {4, 20, 0, WindowRect{100, 95, 320, 205}},
      {3, -20, 0, WindowRect{80, 95, 300, 205}},
      // A drag across the zone's axis changes nothing.
      {3, 0, 15, WindowRect{100, 100, 300, 200}},
      // Below 30 high or above the maximum (300): refused.
      {2, 0, -72, std::nullopt},
      {2, 0, 210, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DigitalResizedRect(start, c.zone, c.dx, c.dy, 300), c.result)
        << c.zone << " " << c.dx << " " << c.dy;
  }
}

TEST(DigitalWindowGeometryTest, ZoomStepsAreAnEighthOfTheCurrentSize) {
  EXPECT_EQ(DigitalZoomIn({100, 100, 300, 200}), (WindowRect{75, 88, 325, 212}));
  EXPECT_EQ(DigitalZoomOut({100, 100, 300, 200}), (WindowRect{125, 112, 275, 188}));
  EXPECT_EQ(DigitalZoomOut({100, 100, 101, 101}), (WindowRect{100, 100, 101, 101}));
  EXPECT_EQ(DigitalZoomOut({100, 100, 100, 101}), std::nullopt);
}

}  // namespace
}  // namespace gauges
