// The raw-data list's rows and formats in both layouts.
#include <gtest/gtest.h>

#include <algorithm>

#include "Scrivo/display/RawDataRows.h"

namespace scrivo {
namespace {

// Looks a cell up by position, since the lists hold cells in no promised order. The marker text
// tells a missing cell from one whose text is empty.
std::string At(const std::vector<RawListCell>& cells, int row, int column) {
  auto it = std::find_if(cells.begin(), cells.end(),
                         [&](const RawListCell& c) { return c.row == row && c.column == column; });
  return it == cells.end() ? "<none>" : it->text;
}

// Gives each channel its own value in each group, so a swapped channel or group shows up in the
// text.
korvane::RawAcquisitionRecord Record() {
  korvane::RawAcquisitionRecord raw;
  for (int i = 0; i < 4; ++i) {
    raw.analog[i] = 1.25f + i;
    raw.rate[i] = 10.25 + i;
    raw.total[i] = 100u + static_cast<unsigned>(i);
  }
  return raw;
}

// Three groups of one heading row and four channel rows make the 15 rows. Values exist for the
// channel rows alone, hence 12 cells.
TEST(RawDataRows, VerticalLayoutHasFifteenRowsInTwoColumns) {
  const auto columns = RawListColumns(0);
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_STREQ(columns[0].title, "Channels");
  EXPECT_STREQ(columns[1].title, "Data");
  EXPECT_EQ(columns[0].width, 80);
  EXPECT_EQ(RawListRowCount(0), 15);
  const auto labels = RawListLabels(0);
  EXPECT_EQ(At(labels, 0, 0), "Analog");
  EXPECT_EQ(At(labels, 1, 0), "  Chn 1");
  EXPECT_EQ(At(labels, 5, 0), "Digital");
  EXPECT_EQ(At(labels, 9, 0), "  Chn 4");
  EXPECT_EQ(At(labels, 10, 0), "Accumulator");
  EXPECT_EQ(At(labels, 14, 0), "  Chn 4");
  const auto values = RawListValues(0, Record());
  EXPECT_EQ(values.size(), 12u);
  EXPECT_EQ(At(values, 1, 1), "1.250");
  EXPECT_EQ(At(values, 4, 1), "4.250");
  // 10.25 is exact in binary and lies halfway between two one-digit results; the formatting goes
  // to the even digit, 10.2. 13.25 gives 13.2 in the same way.
  EXPECT_EQ(At(values, 6, 1), "10.2");
  EXPECT_EQ(At(values, 11, 1), "100");
  EXPECT_EQ(At(values, 14, 1), "103");
  EXPECT_EQ(At(values, 0, 1), "<none>");  // group rows keep no value
}

// Labels take the even columns and values the odd ones. There are no heading rows, so the row
// number is the channel index: row 3, column 3 is the fourth digital rate.
TEST(RawDataRows, HorizontalLayoutHasThreeValueColumnsOfFourRows) {
  const auto columns = RawListColumns(1);
  ASSERT_EQ(columns.size(), 6u);
  const char* titles[] = {"Analog", "Data", "Digital", "Data", "Accumulator", "Data"};
  const int widths[] = {60, 60, 60, 60, 80, 80};
  for (std::size_t c = 0; c < 6; ++c) {
    EXPECT_STREQ(columns[c].title, titles[c]);
    EXPECT_EQ(columns[c].width, widths[c]);
  }
  EXPECT_EQ(RawListRowCount(1), 4);
  const auto labels = RawListLabels(1);
  EXPECT_EQ(At(labels, 0, 0), "Chn 1");
  EXPECT_EQ(At(labels, 3, 2), "Chn 4");
  EXPECT_EQ(At(labels, 2, 4), "Chn 3");
  const auto values = RawListValues(1, Record());
  EXPECT_EQ(At(values, 0, 1), "1.250");
  EXPECT_EQ(At(values, 3, 3), "13.2");
  EXPECT_EQ(At(values, 1, 5), "101");
}

// Modes other than 0 and 1, negative ones included, give empty lists rather than falling back to a
// layout.
TEST(RawDataRows, AnotherModeHasNoColumnsOrRows) {
  EXPECT_TRUE(RawListColumns(2).empty());
  EXPECT_EQ(RawListRowCount(2), 0);
  EXPECT_TRUE(RawListLabels(2).empty());
  EXPECT_TRUE(RawListValues(-1, Record()).empty());
}

}  // namespace
}  // namespace scrivo
