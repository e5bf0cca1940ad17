/*
 * Checks the round dial at two levels: the angles, labels and captions it computes from a gauge's
 * limits and divisions, and the pixels it leaves when drawn. A gauge goes in through SetGauge,
 * colours, radius, centre and fonts are set next, and only then does drawing through a GdiPainter
 * make sense. Geometry uses a centre origin with y upward and angles that fall as the scale runs
 * clockwise, while images count y downward, so pixel checks flip the sign. The last tests draw
 * each read-out twice, with and without kept stamps or frames, and require identical images.
 */
#include <gtest/gtest.h>

#include <QPicture>

#include <cmath>
#include <numbers>

#include "gauges/framework/ODial.h"
#include "platform/gui/GdiLogFont.h"
#include "platform/gui/GdiPainter.h"

namespace gauges {
namespace {

using platform::GdiPainter;
using platform::GdiPoint;
using platform::GdiRect;
constexpr double kPi = std::numbers::pi;

// The tests rely on its shape: 0 to 20000 once round the dial, clockwise from six o'clock, so 5000
// lies at nine and 10000 at twelve.
OGauge defaultGauge() { return OGauge::BuiltIn(GaugeUnits::Weight(), 20000); }

std::vector<std::string> labelTexts(const ODial& dial) {
  std::vector<std::string> out;
  for (const ScaleLabel& l : dial.ScaleLabels()) out.push_back(l.text);
  return out;
}

TEST(ODialGeometry, ClockToAngle) {
  // The table fits pi/2 - hours * pi/6, with one turn added when that is negative. Six gives -pi/2
  // and so 3 pi/2. Sixteen gives -13 pi/6 and ends at -pi/6, so hours above the clock face can
  // still give a negative angle.
  const std::pair<float, double> cases[] = {{12, kPi / 2}, {3, 0},         {6, 3 * kPi / 2},
                                            {9, kPi},      {16, -kPi / 6}, {4.5f, 1.75 * kPi}};
  for (auto [hours, angle] : cases) {
    EXPECT_NEAR(ODial::ClockToAngle(hours), angle, 1e-6) << hours;
  }
}

TEST(ODialGeometry, TicksLabelsAndCaptions) {
  // Expected counts follow from the divisions: major + 1 majors, major * (medium - 1) mediums and
  // major * medium * (minor - 1) minors. The default row gives 11, 10 * 1 = 10 and 10 * 2 * 4 =
  // 80.
  struct Case {
    const char* what;
    std::int32_t lower, upper;
    std::uint32_t major, medium, minor, number, multiplier;
    int unit;
    std::size_t majors, mediums, minors;
    // There is one label more than the number divisions, each value divided by the multiplier: 500
    // in 5 parts at multiplier 10 reads 0 to 50. A number division of zero gives none.
    std::vector<std::string> labels;
    // With multiplier 1 the caption holds the upper limit and the value of the smallest division:
    // 20000 / (10 * 2 * 5) = 200. A zero division counts as one there, so 100 / (5 * 2 * 1) = 10.
    // With another multiplier it holds the unit and that multiplier.
    std::string caption;
  };
  const Case cases[] = {
      {"default",
       0,
       20000,
       10,
       2,
       5,
       10,
       1,
       0,
       11,
       10,
       80,
       {"0", "2000", "4000", "6000", "8000", "10000", "12000", "14000", "16000", "18000", "20000"},
       "20000 x 200 LBF"},
      {"multiplier 10",
       0,
       20000,
       10,
       2,
       5,
       10,
       10,
       0,
       11,
       10,
       80,
       {"0", "200", "400", "600", "800", "1000", "1200", "1400", "1600", "1800", "2000"},
       "LBF x 10"},
      {"kN", 0, 500, 10, 2, 5, 5, 10, 3, 11, 10, 80, {"0", "10", "20", "30", "40", "50"}, "kN x 10"},
      {"negative", -1000, 1000, 4, 2, 5, 4, 10, 0, 5, 4, 32, {"-100", "-50", "0", "50", "100"}, "LBF x 10"},
      {"no medium", 0, 100, 10, 1, 5, 0, 1, 0, 11, 0, 40, {}, "100 x 2 LBF"},
      {"zero divisions draw nothing", 0, 100, 0, 0, 0, 0, 1, 1, 0, 0, 0, {}, "100 x 100 N"},
      {"zero minor", 0, 100, 5, 2, 0, 1, 1, 0, 6, 5, 0, {"0", "100"}, "100 x 10 LBF"},
      {"huge counts from a file", 0, 100, 4000000000u, 2, 2, 4000000000u, 1, 0, 0, 0, 0, {}, "100 x 0 LBF"},
  };
  for (const Case& c : cases) {
    OGauge g = defaultGauge();
    g.lowerLimit = c.lower;
    g.upperLimit = c.upper;
    g.majorDiv = c.major;
    g.mediumDiv = c.medium;
    g.minorDiv = c.minor;
    g.numberDiv = c.number;
    g.multiplier = c.multiplier;
    g.unitIndex = c.unit;
    ODial dial(GaugeUnits::Weight());
    dial.SetGauge(g);
    EXPECT_EQ(dial.MajorTickAngles().size(), c.majors) << c.what;
    EXPECT_EQ(dial.MediumTickAngles().size(), c.mediums) << c.what;
    EXPECT_EQ(dial.MinorTickAngles().size(), c.minors) << c.what;
    EXPECT_EQ(labelTexts(dial), c.labels) << c.what;
    EXPECT_EQ(dial.CaptionText(), c.caption) << c.what;
  }
}

// Ticks and numbers have separate limits: a thousand major divisions give no ticks while the
// numbers remain. Past a limit nothing is drawn, as opposed to a shortened set: 3600 divisions
// give 3601 labels and 3601 give none.
TEST(ODialGeometry, NumbersAreNotBoundByTheTickCaps) {
  struct Case {
    std::uint32_t major, number;
    std::size_t majors, minors, labels;
    // Steps are whole numbers, so the last label can fall short of the upper limit: 20000 / 3600
    // is 5, and 3600 * 5 is 18000.
    const char* last;
  };
  const Case cases[] = {
      {10, 400, 11, 80, 401, "20000"},    // more numbers than the tick cap
      {1000, 10, 0, 0, 11, "20000"},      // ticks capped, numbers still drawn
      {10, 3600, 11, 80, 3601, "18000"},  // one number per tenth of a degree (integer steps of 5)
      {10, 3601, 11, 80, 0, ""},          // more than the dial can hold
  };
  for (const Case& c : cases) {
    OGauge g = defaultGauge();
    g.majorDiv = c.major;
    g.numberDiv = c.number;
    ODial dial(GaugeUnits::Weight());
    dial.SetGauge(g);
    SCOPED_TRACE(std::to_string(c.major) + "/" + std::to_string(c.number));
    EXPECT_EQ(dial.MajorTickAngles().size(), c.majors);
    EXPECT_EQ(dial.MinorTickAngles().size(), c.minors);
    std::vector<std::string> labels = labelTexts(dial);
    // This has to stop the test on a mismatch, since the first and last labels are read next.
    ASSERT_EQ(labels.size(), c.labels);
    if (!labels.empty()) {
      EXPECT_EQ(labels.front(), "0");
      EXPECT_EQ(labels.back(), c.last);
    }
  }
}

TEST(ODialGeometry, SweepAndTickPlaces) {
  ODial dial(GaugeUnits::Weight());
  OGauge g = defaultGauge();
  dial.SetGauge(g);
  // Equal start and stop hours mean a whole turn, not an empty scale, so the first and last labels
  // lie on one ray.
  EXPECT_DOUBLE_EQ(dial.Sweep(), 2 * kPi);
  auto labels = dial.ScaleLabels();
  EXPECT_NEAR(std::fmod(labels.front().angle - labels.back().angle, 2 * kPi), 0, 1e-9);
  g.startFrom = 7.5f;
  g.stopAt = 4.5f;
  dial.SetGauge(g);
  // From 7.5 clockwise to 4.5 is nine hours, and 9/12 of a turn is 1.5 pi.
  EXPECT_NEAR(dial.Sweep(), 1.5 * kPi, 1e-6);
  auto majors = dial.MajorTickAngles();
  EXPECT_NEAR(majors.front(), ODial::ClockToAngle(7.5f), 1e-6);
  // Tick angles run on below zero and are not wrapped: 1.25 pi - 1.5 pi = -0.25 pi, where
  // ClockToAngle(4.5) gives the same ray as 1.75 pi.
  EXPECT_NEAR(majors.back(), ODial::ClockToAngle(7.5f) - 1.5 * kPi, 1e-6);
  // Medium ticks halve each major division; minor ticks avoid them.
  auto mediums = dial.MediumTickAngles();
  EXPECT_NEAR(mediums[0], (majors[0] + majors[1]) / 2, 1e-9);
  for (double minor : dial.MinorTickAngles()) {
    for (double medium : mediums) EXPECT_GT(std::fabs(minor - medium), 1e-6);
  }
}

TEST(ODialGeometry, NeedleFraction) {
  ODial dial(GaugeUnits::Weight());
  dial.SetGauge(defaultGauge());
  // The fraction is of one sweep with whole turns dropped and the sign kept: 25000 / 20000 = 1.25
  // becomes 0.25. Exactly full scale stays 1.0 and does not fall back to 0. Values that are not
  // finite rest at zero.
  const std::pair<double, double> cases[] = {{0, 0},       {10000, 0.5}, {25000, 0.25}, {-5000, -0.25},
                                             {20000, 1.0}, {NAN, 0},     {INFINITY, 0}};
  for (auto [value, fraction] : cases) {
    EXPECT_NEAR(dial.NeedleFraction(value), fraction, 1e-12) << value;
  }
  OGauge flat = defaultGauge();
  // Both limits are now 0, so the span is zero and the result has to be 0 and not a division by
  // it.
  flat.upperLimit = 0;
  dial.SetGauge(flat);
  EXPECT_EQ(dial.NeedleFraction(5), 0);
}

TEST(ODialGeometry, TextAnchorTouchesTheCircleFromInside) {
  ODial dial(GaugeUnits::Weight());
  dial.radius = 100;
  struct Case {
    double angle;
    GdiPoint anchor;
  };
  // The anchor is the text's centre, pulled in from the circle by half its extent in the direction
  // of the angle. A 20 by 10 text at radius 100 sits at 100 - 10 = 90 on the right and 100 - 5 =
  // 95 at the top, with y upward.
  const Case cases[] = {{0, {90, 0}}, {kPi / 2, {0, 95}}, {kPi, {-90, 0}}, {-kPi / 2, {0, -95}}};
  for (const Case& c : cases) {
    EXPECT_EQ(dial.TextAnchor(c.angle, 1.0, 20, 10), c.anchor) << c.angle;
  }
}

TEST(ODialGeometry, HitTestCountsTheRim) {
  ODial dial(GaugeUnits::Weight());
  dial.radius = 50;
  dial.centreX = 100;
  dial.centreY = 80;
  EXPECT_TRUE(dial.HitTest(150, 80));
  // 30 across and 40 down is exactly 50 from the centre, so a point on the rim counts as a hit.
  EXPECT_TRUE(dial.HitTest(130, 120));
  EXPECT_FALSE(dial.HitTest(151, 80));
}

QImage blank(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  // This grey, 112, is above the darkness threshold of 80 and is not the white of the face, so
  // untouched pixels, ink and face can be told apart.
  image.fill(QColor(0x70, 0x70, 0x70));
  return image;
}

ODial drawnDial(QPaintDevice& device) {
  ODial dial(GaugeUnits::Weight());
  dial.SetGauge(defaultGauge());
  platform::GdiPen black6{platform::GdiPen::Style::InsideFrame, 6, 0};
  platform::GdiPen black3{platform::GdiPen::Style::InsideFrame, 3, 0};
  platform::GdiPen black1{platform::GdiPen::Style::InsideFrame, 1, 0};
  dial.SetColors(black6, black3, black3, black1, {false, 0xFFFFFF});
  dial.radius = 190;
  dial.centreX = dial.centreY = 200;
  platform::LogFont arial;
  arial.setFaceName("Arial");
  // Fonts are given by pixel height, which keeps the numbers and the caption within the small
  // rectangles the image tests search.
  dial.numberFont = platform::fontFromPixelHeight(arial, 20);
  dial.captionFont = platform::fontFromPixelHeight(arial, 14);
  // The painter is destroyed on return. Qt allows one active painter per device, so callers can
  // open another on the same image, and a picture's recording is finished.
  GdiPainter dc(device);
  dial.Draw(dc);
  return dial;
}

bool anyDark(const QImage& image, QRect area) {
  // QRect's bottom and right are the last row and column inside it, so the bounds are inclusive.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 80) return true;
  return false;
}

TEST(ODialDrawing, RimTicksNumbersAndCaption) {
  QImage image = blank(400);
  ODial dial = drawnDial(image);
  // The pen is drawn inside the outline, so a radius of 190 with a 6-pixel rim covers about 184 to
  // 190 and leaves 192 untouched.
  EXPECT_EQ(image.pixel(200 + 188, 200), qRgb(0, 0, 0));           // rim, inside the frame
  EXPECT_EQ(image.pixel(200 + 192, 200), qRgb(0x70, 0x70, 0x70));  // outside the dial
  EXPECT_EQ(image.pixel(200, 200), qRgb(255, 255, 255));           // face
  // 180 / 190 is about 0.947: a major reaches in that far, a medium, which ends at 0.95, does not.
  EXPECT_EQ(image.pixel(200, 200 + 180), qRgb(0, 0, 0));           // major tick at six o'clock
  // Quarter of the scale: 5000 at nine o'clock, a major tick at 0.96 R.
  EXPECT_EQ(image.pixel(200 - 182, 200), qRgb(0, 0, 0));
  // "10000" at twelve o'clock inside the ticks; caption "20000 x 200 LBF" at 0.7 R below.
  EXPECT_TRUE(anyDark(image, QRect(170, 200 - 171, 60, 20)));
  // 0.7 * 190 is 133, so the caption's middle falls within these 16 rows, 125 to 140 below the
  // centre.
  EXPECT_TRUE(anyDark(image, QRect(150, 200 + 125, 100, 16)));
  // Draw leaves the middle empty; the needle is a separate call.
  EXPECT_FALSE(anyDark(image, QRect(180, 180, 40, 40)));
}

// Dark runs met going once round a circle of `fraction` x radius.
int TicksCrossed(const QImage& image, const ODial& dial, double fraction) {
  int runs = 0;
  bool wasDark = false, firstDark = false;
  // On the largest circle used, about 378 pixels in radius, this is some eight samples per pixel,
  // so a one-pixel tick is not stepped over.
  const int samples = 20000;
  for (int i = 0; i < samples; ++i) {
    double a = 2 * kPi * i / samples;
    int x = dial.centreX + static_cast<int>(std::lround(std::cos(a) * dial.radius * fraction));
    int y = dial.centreY - static_cast<int>(std::lround(std::sin(a) * dial.radius * fraction));
    bool dark = qGray(image.pixel(x, y)) < 80;
    if (i == 0) firstDark = dark;
    if (dark && !wasDark) ++runs;
    wasDark = dark;
  }
  // A run lying across angle zero is counted at the first sample and again near the last. The
  // check for more than one run keeps a circle that is dark throughout at 1.
  return wasDark && firstDark && runs > 1 ? runs - 1 : runs;  // a run across the start counts once
}

TEST(ODialDrawing, TickCountsOnTheImage) {
  // Majors reach in to 0.92 of the radius, mediums to 0.95, minors to 0.96;
  // the default gauge's first and last majors fall on one ray.
  struct Case {
    std::uint32_t major, medium, minor;
    // Totals for circles between the tick ends: 0.935 meets majors only, 0.955 adds the mediums
    // and 0.97 the minors. The first row gives 10, 10 + 10 = 20 and 20 + 80 = 100.
    int majors, withMediums, all;
  };
  const Case cases[] = {
      {10, 2, 5, 10, 20, 100}, {10, 1, 5, 10, 10, 50}, {0, 0, 0, 0, 0, 0}, {4, 3, 0, 4, 12, 12}};
  for (const Case& c : cases) {
    QImage image = blank(800);
    OGauge g = defaultGauge();
    g.majorDiv = c.major;
    g.mediumDiv = c.medium;
    g.minorDiv = c.minor;
    // Numbers and caption are switched off, since their ink could lie on a sampled circle and be
    // counted as ticks.
    g.numberDiv = 0;
    ODial dial(GaugeUnits::Weight());
    dial.SetGauge(g);
    dial.showCaption = false;
    platform::GdiPen black3{platform::GdiPen::Style::InsideFrame, 3, 0};
    platform::GdiPen black1{platform::GdiPen::Style::InsideFrame, 1, 0};
    dial.SetColors(black3, black3, black3, black1, {false, 0xFFFFFF});
    dial.radius = 390;
    dial.centreX = dial.centreY = 400;
    GdiPainter dc(image);
    dial.Draw(dc);
    SCOPED_TRACE(c.major * 100 + c.medium * 10 + c.minor);
    EXPECT_EQ(TicksCrossed(image, dial, 0.935), c.majors);
    EXPECT_EQ(TicksCrossed(image, dial, 0.955), c.withMediums);
    EXPECT_EQ(TicksCrossed(image, dial, 0.97), c.all);
  }
}

TEST(ODialDrawing, NeedleSitsWhereTheClockMappingPutsIt) {
  QImage image = blank(400);
  ODial dial = drawnDial(image);
  GdiPainter dc(image);
  // COLORREF keeps red in the low byte, so 0x0000FF is what the image reads as qRgb(255, 0, 0).
  dc.selectPen({platform::GdiPen::Style::InsideFrame, 1, 0x0000FF});
  dc.selectBrush({false, 0x0000FF});
  GdiRect area = dial.DrawNeedle(dc, 5000);  // a quarter turn clockwise from six: nine o'clock
  EXPECT_EQ(image.pixel(200 - 120, 200), qRgb(255, 0, 0));
  EXPECT_NE(image.pixel(200 + 120, 200), qRgb(255, 0, 0));
  // The returned area is in image pixels and covers the needle out to the ticks; its left and
  // right edges are multiples of eight.
  EXPECT_TRUE(area.contains({200 - 120, 200}));
  EXPECT_TRUE(area.contains({200 - 182, 200}));
  EXPECT_EQ(area.left % 8, 0);
  EXPECT_EQ(area.right % 8, 0);
  // DrawNeedle works in its own coordinates and must put the mapping back, or whatever the caller
  // draws next would land elsewhere.
  EXPECT_EQ(dc.mapping().mode, platform::MapMode::Text);  // restored
}

TEST(GdiPainter, AnyPaintDeviceTakesTheSameDrawing) {
  // A recorded picture stands for a printer page: played onto an image it
  // gives what drawing on the image gives.
  QImage direct = blank(400);
  drawnDial(direct);
  QPicture page;
  drawnDial(page);
  QImage played = blank(400);
  {
    // The inner block ends this painter before the pixels are read.
    QPainter painter(&played);
    painter.drawPicture(0, 0, page);
  }
  for (QPoint p : {QPoint(200 + 188, 200), QPoint(200, 200 + 180), QPoint(200 - 182, 200), QPoint(200, 200),
                   QPoint(200 + 192, 200)}) {
    EXPECT_EQ(played.pixel(p), direct.pixel(p)) << p.x() << "," << p.y();
  }
  EXPECT_TRUE(anyDark(played, QRect(170, 200 - 171, 60, 20)));  // the numbers too
}

TEST(GdiPainter, GdiGeometry) {
  QImage image = blank(20);
  GdiPainter dc(image);
  dc.fillRect({2, 3, 5, 5}, platform::rgb(255, 0, 0));
  int red = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) red += image.pixel(x, y) == qRgb(255, 0, 0);
  // Columns 2 to 4 and rows 3 to 4 are filled: 3 * 2 = 6.
  EXPECT_EQ(red, 6);  // right and bottom edges excluded
  EXPECT_EQ(platform::colorFromColorRef(0x00336699), QColor(0x99, 0x66, 0x33));
  dc.setCentredYUp({10, 10});
  // With the origin at (10, 10) and y upward, (3, 4) becomes 10 + 3 = 13 and 10 - 4 = 6.
  EXPECT_EQ(dc.lpToDp(GdiPoint{3, 4}), (GdiPoint{13, 6}));
  EXPECT_EQ(dc.lpToDp(GdiRect{-2, 2, 2, -2}), (GdiRect{8, 8, 12, 12}));
  // Tenths of a point are turned to pixels at 96 per inch: 10 * 96 / 72 = 13.3, so 13, and 73.5
  // points give 98. Zero gives the same 13 as ten points.
  EXPECT_EQ(platform::pixelsFromTenthsOfPoint(100), 13);
  EXPECT_EQ(platform::pixelsFromTenthsOfPoint(0), 13);
  EXPECT_EQ(platform::pixelsFromTenthsOfPoint(735), 98);
  // As with the Win32 MulDiv, halves round away from zero, -2.5 to -3, and a zero divisor gives
  // -1.
  EXPECT_EQ(platform::mulDiv(-5, 1, 2), -3);
  EXPECT_EQ(platform::mulDiv(5, 1, 0), -1);
}

TEST(GdiPainter, TextOutAnchorsAtTheTopLeftAndInsideFrameStaysInside) {
  QImage image = blank(120);
  {
    GdiPainter dc(image);
    platform::LogFont arial;
    arial.setFaceName("Arial");
    dc.selectFont(platform::fontFromPixelHeight(arial, 30));
    dc.setBkColor(platform::rgb(255, 255, 255));
    dc.textOut(40, 50, "8");
    QSize extent = dc.textExtent("8");
    EXPECT_EQ(image.pixel(40, 50), qRgb(255, 255, 255));  // opaque box starts at the point
    EXPECT_EQ(image.pixel(39, 49), qRgb(0x70, 0x70, 0x70));
    EXPECT_TRUE(anyDark(image, QRect(40, 50, extent.width(), extent.height())));
    dc.selectPen({platform::GdiPen::Style::InsideFrame, 6, 0});
    dc.selectBrush({false, 0xFFFFFF});
    dc.ellipse(0, 0, 30, 30);
  }
  // The ellipse's right and bottom bounds are exclusive: pixel 1 is within its 6-pixel outline,
  // while pixel 30 keeps the background.
  EXPECT_EQ(image.pixel(1, 15), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(30, 15), qRgb(0x70, 0x70, 0x70));
  EXPECT_EQ(image.pixel(15, 30), qRgb(0x70, 0x70, 0x70));
}

// A read-out drawn from kept character stamps leaves the same pixels as one
// drawn character by character as text, over a busy surround, in upright and
// italic fonts (whose overhanging glyphs are drawn as text) and several sizes.
TEST(ODialDrawing, StampedReadoutMatchesTheTextOne) {
  ODial dial(GaugeUnits::Weight());
  dial.radius = 100;
  auto draw = [&](const QFont& font, const std::string& text, bool stamped, DigitMetrics& m) {
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(0xFF336699);
    GdiPainter dc(image);
    // Filled before the mapping changes, so these are plain image coordinates.
    dc.fillRect({20, 20, 200, 200}, 0x00FF00);  // a patch the read-out partly covers
    dc.setCentredYUp({120, 120});
    dc.selectFont(font);
    dc.setBkOpaque(true);
    // The copy shares the stamps through its pointer, so stamps made in one call serve the next.
    // Dropping the pointer on the copy alone selects text drawing and leaves the caller's set in
    // place.
    DigitMetrics local = m;
    if (!stamped) local.stamps.reset();
    dial.DrawReadout(dc, 0.3, text, 0.2, local);
    return image;
  };
  for (int pixels : {9, 17, 31}) {
    for (bool italic : {false, true}) {
      QFont font("Arial");
      font.setPixelSize(pixels);
      font.setItalic(italic);
      DigitMetrics m;
      m.cellWidth = pixels;
      for (int& w : m.widths) w = pixels / 2;
      m.textColor = 0xFFFFFF;
      m.backColor = 0x000000;
      m.stamps = std::make_shared<DigitStamps>();
      // The five texts share one set of stamps, so later ones reuse characters kept from earlier
      // ones. Leading blanks and a lone minus sign are included.
      for (const std::string text : {"12345.6", "-0.07", "  99", "8888", "-"}) {
        EXPECT_EQ(draw(font, text, true, m), draw(font, text, false, m)) << pixels << italic << text;
      }
      // Only the colour changes and the stamp set stays the same object, so white characters left
      // in it would show up as a difference.
      m.textColor = 0x0000FF;  // new colours drop the kept stamps
      EXPECT_EQ(draw(font, "7.1", true, m), draw(font, "7.1", false, m)) << pixels << italic;
    }
  }
}

// A read-out's frame filled from its kept rectangles leaves the pixels the
// stroked lines leave, for boxes of many sizes at odd and even places.
TEST(ODialDrawing, KeptFrameMatchesTheStrokedOne) {
  ODial dial(GaugeUnits::Weight());
  dial.radius = 100;
  auto draw = [&](int pixels, const std::string& text, double angle, DigitMetrics& m) {
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(0xFF336699);
    GdiPainter dc(image);
    dc.setCentredYUp({120, 121});
    QFont font("Arial");
    font.setPixelSize(pixels);
    dc.selectFont(font);
    dial.DrawReadout(dc, angle, text, 0.3, m);
    return image;
  };
  DigitMetrics kept, stroked;
  // Only this one gets a place to keep frames; the other's pointer stays empty, so its lines are
  // stroked each time. It is shared by all sizes below, so a frame kept for one box must not be
  // used for another.
  kept.frames = std::make_shared<FrameStamps>();
  for (int pixels : {7, 12, 17, 30}) {
    for (DigitMetrics* m : {&kept, &stroked}) m->cellWidth = pixels / 2 + 1;
    for (const std::string text : {"1", "00000", "-1234", "123456789"}) {
      for (double angle : {0.0, 1.1, 2.5, 4.0}) {
        EXPECT_EQ(draw(pixels, text, angle, kept), draw(pixels, text, angle, stroked))
            << pixels << text << angle;
        // The same drawing again: the first pass may still be building the kept rectangles, this
        // one can draw from them.
        EXPECT_EQ(draw(pixels, text, angle, kept), draw(pixels, text, angle, stroked))
            << "kept " << pixels << text;
      }
    }
  }
}

}  // namespace
}  // namespace gauges
