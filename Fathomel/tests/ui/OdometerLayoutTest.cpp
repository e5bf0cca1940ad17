// The odometer view's cells, rows and font fitting, the depth-track scale and
// the depth messages, without windows.
#include <gtest/gtest.h>

#include <cstring>

#include "Fathomel/ui/CopyDataDepth.h"
#include "Fathomel/ui/DepthScale.h"
#include "Fathomel/ui/OdometerLayout.h"

namespace fathomel {
namespace {

std::string Cells(const std::string& text, int decimals) {
  const auto cells = OdometerCellTexts(text, decimals);
  return std::string(cells.begin(), cells.end());
}

TEST(OdometerCells, FillIntegerAndDecimalCells) {
  struct Case {
    const char* text;
    int decimals;
    const char* cells;
  };
  const Case cases[] = {
      {"12345.67", 2, "1234567"},   // five digits and, inverted, two decimals
      {"123456.78", 2, "???????"},  // six digits do not fit in five cells
      // Zero decimals (the line thickness by default): the whole units, the
      // padding zero that does not fit dropped; "?" only for a value too long.
      {"00001234", 0, "0001234"},
      {"00000013", 0, "0000013"},
      {"-0000013", 0, "-000013"},
      {"1234567", 0, "1234567"},
      {"12345678", 0, "???????"},
      {"-1234567", 0, "???????"},
      {"000012.5", 1, "0000125"},  // right-aligned with zeros in front
      {"-0012.50", 2, "-001250"},  // the minus sign takes the first cell
      {"12.3", 3, "00123  "},      // decimals the text lacks stay blank
      {"", 1, "???????"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cells(c.text, c.decimals), c.cells) << c.text;
}

OdometerMetrics Metrics(int height) { return {height * 6 / 10, height, 2}; }

TEST(OdometerRows, PrimaryAndSpeedAloneAreCentredVertically) {
  const std::array<bool, kOdometerRows> shown{true, false, true, false, false, false};
  const OdometerRows rows = LayOutRows(700, 600, Metrics(60), shown);
  const int rowHeight = 60 + 20 + 6;
  EXPECT_EQ(rows.rows[kRowSpeed].top, rows.rows[kRowPrimary].bottom + 2);
  EXPECT_EQ(rows.rows[kRowSpeed].bottom - rows.rows[kRowPrimary].top, 2 * rowHeight + 2);
  const int above = rows.rows[kRowPrimary].top;
  const int below = 600 - rows.rows[kOdometerRows - 1].bottom;
  EXPECT_LE(std::abs(above - below), 1);
  EXPECT_EQ(rows.cellWidth, 36 + 3);  // 10 % more than the widest character
  EXPECT_EQ(rows.rows[0].left, (700 - 7 * 39) / 2);
}

TEST(OdometerRows, FontShrinksUntilTheRowsFitDownToOneTenth) {
  const std::array<bool, kOdometerRows> all{true, true, true, true, true, true};
  // Metrics grow with the height asked for: 1 pixel per 10 tenths.
  const auto measure = [](int tenths) { return Metrics(std::max(1, tenths / 10)); };
  const int h = FitFontHeight(400, 300, all, measure);
  const OdometerRows rows = LayOutRows(400, 300, measure(h), all);
  EXPECT_LE(rows.rows[kOdometerRows - 1].bottom, 300);
  EXPECT_GE(rows.rows[0].left, 0);
  EXPECT_GT(h, 100);
  // A view too small for any font ends at 1.
  EXPECT_EQ(FitFontHeight(2, 2, all, [](int) { return Metrics(50); }), 1);
}

TEST(DepthScale, ChevronsStaySlimAndMoveAPixelAtLowSpeed) {
  // A 256-pixel track over 100 m: a tenth of the width would be 25 pixels;
  // 12 pixels are 200 units of height.
  const ChevronGeometry wide = Chevrons(256, 600, 10000);
  EXPECT_EQ(wide.mx, 4) << "12 pixels are 4.7 units: an even 4";
  EXPECT_EQ(wide.py, 16);
  EXPECT_EQ(wide.my, 200);
  EXPECT_EQ(wide.spacing, 4 * wide.my);
  const ChevronGeometry narrow = Chevrons(50, 600, 10000);
  EXPECT_EQ(narrow.mx, 10) << "a tenth of a narrow view";
  const struct {
    double speed;
    int moved;
  } cases[] = {{5, 16}, {-5, -16}, {30, 48}, {1e6, wide.spacing - 16}, {-1e6, -wide.spacing + 16}};
  for (const auto& c : cases) EXPECT_EQ(ChevronMotion(c.speed, wide), c.moved) << c.speed;
}

TEST(DepthScale, StepsAndFirstMark) {
  EXPECT_EQ(ScaleStep(5000, 0), 5);    // 50 m
  EXPECT_EQ(ScaleStep(10001, 0), 25);  // 100.01 m
  EXPECT_EQ(ScaleStep(10000, 0), 10);
  EXPECT_EQ(ScaleStep(3000, 1), 20);  // 30 m in feet
  EXPECT_EQ(ScaleStep(8000, 1), 50);
  const std::vector<ScaleMark> marks = ScaleMarks(234.5, 5000, 0);
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks[0].value, 235);
  EXPECT_EQ(marks[0].y, 50);
  EXPECT_EQ(marks[1].value, 240);
  EXPECT_EQ(marks[1].y, 550);
  EXPECT_LE(marks.back().y, 5000);
}

std::vector<std::uint8_t> Metres(double value) {
  std::vector<std::uint8_t> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

TEST(CopyDataDepth, CodesNineAndTenAndWhatIsIgnored) {
  auto preset = DepthFromCopyData(9, Metres(850.5), 0, 1);
  ASSERT_TRUE(preset);
  EXPECT_EQ(preset->value, 850.5);
  EXPECT_EQ(preset->unit, 0);
  preset = DepthFromCopyData(10, Metres(2.0), 100.0, 1);
  ASSERT_TRUE(preset);
  EXPECT_NEAR(preset->value, 334.6456, 1e-4);
  EXPECT_EQ(preset->unit, 1);
  EXPECT_FALSE(DepthFromCopyData(11, Metres(5.0), 0, 0));
  EXPECT_FALSE(DepthFromCopyData(9, {1, 2, 3}, 0, 0));
  EXPECT_FALSE(DepthFromCopyData(9, Metres(std::nan("")), 0, 0));
  EXPECT_FALSE(DepthFromCopyData(9, Metres(1e300), 0, 0));
  EXPECT_FALSE(DepthFromCopyData(10, Metres(99990.0), 50.0, 0));
}

}  // namespace
}  // namespace fathomel
