// The editor's rows, the type names and the drawable objects a list makes.
#include <gtest/gtest.h>

#include <cmath>

#include "Fathomel/tests/wellschematic/WellItemFixture.h"
#include "Fathomel/wellschematic/OWellItem.h"
#include "Fathomel/wellschematic/WellItemRows.h"

namespace fathomel {
namespace {

using test::Item;

// Matching is case-sensitive and trims nothing, so "casing" and "Casing " both fall back to 0. The
// reverse lookup gives "None" for a number past the last type, here 15, and for a negative one, so
// a stored list with odd types still has a name to show.
TEST(WellItemNames, NamesMatchExactlyAndUnknownOnesAreNone) {
  EXPECT_EQ(WellItemTypeFromName("TbPerf"), kItemTbPerf);
  EXPECT_EQ(WellItemTypeFromName("RACollar"), kItemRACollar);
  EXPECT_EQ(WellItemTypeFromName("casing"), 0);
  EXPECT_EQ(WellItemTypeFromName("Casing "), 0);
  EXPECT_EQ(WellItemTypeName(kItemOpenHole), "OpenHole");
  EXPECT_EQ(WellItemTypeName(15), "None");
  EXPECT_EQ(WellItemTypeName(-1), "None");
}

// The blank numbers are a single space, not an empty string, and the comparison is exact. The
// second argument is the unit: 0 for metres, 1 for feet.
TEST(WellItemRows, AnEmptyListShowsOneNoneRowWithBlankNumbers) {
  EXPECT_EQ(RowsFromItems({}, 0), (std::vector<WellItemRow>{{"None", " ", " "}}));
  EXPECT_EQ(WellItemHeaders(0), (std::vector<std::string>{"Item", "Depth(m)", "Length(m)"}));
  EXPECT_EQ(WellItemHeaders(1), (std::vector<std::string>{"Item", "Depth(f)", "Length(f)"}));
}

// Packer ("0" and a space) and Perf (a space and "0.00") have neither depth nor length and are
// dropped, whatever their type. Casing, Tubing and the None row at 45 m stay, which gives the
// three items.
TEST(WellItemRows, OkSortsByDepthAndDropsRowsWithoutDepthAndLength) {
  std::vector<WellItemRow> rows = {{"Casing", "120.00", "5.00"},
                                   {"Packer", "0", " "},
                                   {"Tubing", "9.50", "1.00"},
                                   {"None", "45.00", " "},
                                   {"Perf", " ", "0.00"}};
  // The sort goes by number: as text, "120.00" would come before "9.50". ItemsFromRows is then
  // expected to keep the row order it is given.
  SortRowsByDepth(rows);
  const std::vector<WELLITEM_T> items = ItemsFromRows(rows, 0);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(double{items[0].depth}, 9.5);
  EXPECT_EQ(items[0].type, kItemTubing);
  EXPECT_EQ(double{items[1].depth}, 45.0);
  EXPECT_EQ(items[1].type, kItemNone) << "a None row with a depth is kept";
  EXPECT_EQ(double{items[2].depth}, 120.0);
  EXPECT_EQ(double{items[2].length}, 5.0);
}

// 100 ft times 0.3048 is 30.48 m, and 10 ft is 3.048 m, which shows as "3.05" with two decimals.
// Going back to feet gives the typed depth again.
TEST(WellItemRows, FeetAreStoredAsMetresAndShownAgainInFeet) {
  const std::vector<WELLITEM_T> items = ItemsFromRows({{"Casing", "100.00", "10"}}, 1);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(double{items[0].depth}, 30.48);
  EXPECT_EQ(RowsFromItems(items, 1), (std::vector<WellItemRow>{{"Casing", "100.00", "10.00"}}));
  EXPECT_EQ(RowsFromItems(items, 0), (std::vector<WellItemRow>{{"Casing", "30.48", "3.05"}}));
}

// A NaN compares false with every number, so a plain less-than would not give the sort a valid
// order; it needs a fixed place at the end. Liner and Tubing share depth 5 and must stay in list
// order, which takes a stable sort.
TEST(WellItemRows, ATypedNanSortsLastAndTheOthersKeepTheirOrder) {
  std::vector<WellItemRow> rows = {{"Casing", "nan", "1"}, {"Liner", "5", "1"}, {"Tubing", "5", "2"}};
  SortRowsByDepth(rows);
  EXPECT_EQ(rows[0].name, "Liner");
  EXPECT_EQ(rows[1].name, "Tubing");
  EXPECT_EQ(rows[2].name, "Casing");
}

// Leaves out the bands without a fill, which carry only a label, so that the tests can address the
// drawn shapes by position. The order of the rest is kept.
std::vector<WellItemBand> Shapes(const std::vector<WellItemBand>& bands) {
  std::vector<WellItemBand> shapes;
  for (const WellItemBand& band : bands)
    if (band.fill != BandFill::None) shapes.push_back(band);
  return shapes;
}

// The result has one slot for each item, so objects[i] belongs to item i even when nothing can be
// drawn for it. Code that walks the slots must therefore check for null, and the bands simply skip
// those items.
TEST(WellItemObjects, TypeNoneAndUnknownTypesGiveEmptySlots) {
  const auto objects = BuildWellItems({Item(1, 1, 0), Item(1, 1, 15), Item(1, 1, kItemCasing)}, true);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0], nullptr);
  EXPECT_EQ(objects[1], nullptr);
  ASSERT_NE(objects[2], nullptr);
  EXPECT_EQ(objects[2]->m_nType, kItemCasing);
  EXPECT_TRUE(WellItemBands({Item(1, 1, 0), Item(1, 1, 99)}).empty());
}

// List order decides, not depth: in the first list the open hole ends at 60 m, above the bottom at
// 100 m, yet the bottom stays grey because it is listed first. The colour is chosen even with the
// second argument false.
TEST(WellItemObjects, ABottomIsBrownOnlyAfterAnOpenHole) {
  const auto grey = BuildWellItems({Item(100, 1, kItemBottom), Item(50, 10, kItemOpenHole)}, false);
  // A cast to a reference throws std::bad_cast if the slot holds another class, so a wrong object
  // type fails the test as well.
  EXPECT_EQ(dynamic_cast<OBottom&>(*grey[0]).m_crColor, WellRgb(140, 131, 150));
  const auto brown = BuildWellItems({Item(50, 10, kItemOpenHole), Item(100, 1, kItemBottom)}, false);
  EXPECT_EQ(dynamic_cast<OBottom&>(*brown[1]).m_crColor, WellRgb(113, 95, 51));
  const std::vector<WellItemBand> bands =
      WellItemBands({Item(50, 10, kItemOpenHole), Item(100, 1, kItemBottom)});
  EXPECT_TRUE(std::isinf(Shapes(bands).back().bottom)) << "the bottom's fill runs to the foot of the view";
  EXPECT_EQ(bands.back().label, "BOTTOM");
  EXPECT_EQ(bands.back().labelColor, WellRgb(113, 95, 51));
  // The item starts at 100 and is 1 long, so its middle is 100 + 1 / 2 = 100.5.
  EXPECT_EQ(bands.back().top, 100.5) << "labels sit at the item's middle";
}

// The tubing runs from 0 to 100. A plug at 90 starts inside it and gets 42 to 58, the space
// between the tubing's walls; one at exactly 100 already counts as below and gets 7 to 93, the
// space between the casing's walls.
TEST(WellItemObjects, APlugAboveTheEndOfAnEarlierTubingIsDrawnNarrow) {
  const std::vector<WellItemBand> inside =
      Shapes(WellItemBands({Item(0, 100, kItemTubing), Item(90, 1, kItemPlug)}));
  EXPECT_EQ(inside.back().left, 42);
  EXPECT_EQ(inside.back().right, 58);
  const std::vector<WellItemBand> below =
      Shapes(WellItemBands({Item(0, 100, kItemTubing), Item(100, 1, kItemPlug)}));
  EXPECT_EQ(below.back().left, 7);
  EXPECT_EQ(below.back().right, 93);
  const std::vector<WellItemBand> after =
      Shapes(WellItemBands({Item(90, 1, kItemPlug), Item(0, 100, kItemTubing)}));
  EXPECT_EQ(after.front().left, 7) << "only a tubing earlier in the list counts";
  const auto unflagged = BuildWellItems({Item(0, 100, kItemTubing), Item(90, 1, kItemPlug)}, false);
  EXPECT_FALSE(dynamic_cast<OPlug&>(*unflagged[1]).m_bInTubing) << "the depth track leaves the flags false";
}

// The liner covers 100 to 150 and the perforation 140 to 160, so the shots reach from the edge
// through the liner's wall, 0 to 14. On the right side left is greater than right (100 to 86),
// because the shots run inwards from that wall.
TEST(WellItemObjects, APerforationOverlappingAnEarlierLinerIsShotFromTheLiner) {
  const std::vector<WellItemBand> through =
      Shapes(WellItemBands({Item(100, 50, kItemLiner), Item(140, 20, kItemPerf)}));
  // Shapes 0 and 1 are the liner's two walls; the shots follow at 2 and 3.
  ASSERT_EQ(through.size(), 4u);
  EXPECT_EQ(through[2].fill, BandFill::Shots);
  EXPECT_EQ((std::pair{through[2].left, through[2].right}), (std::pair{0, 14}));
  EXPECT_EQ((std::pair{through[3].left, through[3].right}), (std::pair{100, 86}));
  // Starting at 150, where the liner ends, is no overlap, so these shots stop at 7. The squeeze
  // adds two cement shapes: two walls, two shots and two cements make six.
  const std::vector<WellItemBand> clear =
      Shapes(WellItemBands({Item(100, 50, kItemLiner), Item(150, 20, kItemSqzPerf)}));
  ASSERT_EQ(clear.size(), 6u);
  EXPECT_EQ((std::pair{clear[2].left, clear[2].right}), (std::pair{0, 7}));
  EXPECT_EQ((std::pair{clear[4].left, clear[4].right}), (std::pair{7, 10})) << "the squeeze's cement";
  EXPECT_EQ((std::pair{clear[5].left, clear[5].right}), (std::pair{90, 93}));
  EXPECT_EQ(clear[4].color, WellRgb(140, 131, 150));
}

// Each item stands alone in its list, so no earlier tubing, liner or open hole can change its
// shape. Plug, both casing perforations and bottom depend on their neighbours or on the view and
// have tests of their own.
TEST(WellItemObjects, EachTypeDrawsItsShapesAndLabel) {
  using F = BandFill;
  struct Shape {
    int left, right;
    BandFill fill;
    bool operator==(const Shape&) const = default;
  };
  // The colour holds for the shapes and the label alike. An empty label means that the type must
  // produce no label band.
  struct Case {
    std::int32_t type;
    std::vector<Shape> shapes;
    std::uint32_t color;
    std::string label;
  };
  // Labels are not the type names: RACollar is written "RA Collar" and TbPerf "TubingPerf".
  // Positions run from 0 to 100 across the track, and the order of the two shapes counts in the
  // comparison.
  const Case cases[] = {
      {kItemCasing, {{0, 7, F::HatchBackward}, {93, 100, F::HatchForward}}, WellRgb(0, 0, 255), ""},
      {kItemLiner, {{7, 14, F::HatchForward}, {86, 93, F::HatchBackward}}, WellRgb(95, 0, 0), ""},
      {kItemTubing, {{37, 42, F::HatchForward}, {58, 63, F::HatchBackward}}, WellRgb(0, 95, 0), ""},
      {kItemSleeve,
       {{37, 42, F::HatchHorizontal}, {58, 63, F::HatchHorizontal}},
       WellRgb(69, 0, 80),
       "Sleeve"},
      {kItemMandrel, {{36, 43, F::Solid}, {57, 66, F::Solid}}, WellRgb(0, 0, 255), "Mandrel"},
      {kItemNipple, {{36, 43, F::Solid}, {57, 64, F::Solid}}, WellRgb(255, 0, 0), "Nipple"},
      {kItemRACollar, {{36, 42, F::Solid}, {58, 64, F::Solid}}, WellRgb(240, 135, 19), "RA Collar"},
      {kItemOpenHole, {{0, 4, F::Solid}, {96, 100, F::Solid}}, WellRgb(113, 95, 51), ""},
      {kItemPacker, {{7, 37, F::Solid}, {63, 93, F::Solid}}, WellRgb(80, 48, 16), "Packer"},
      {kItemTbPerf, {{34, 42, F::Shots}, {66, 58, F::Shots}}, WellRgb(0, 240, 0), "TubingPerf"},
  };
  for (const Case& c : cases) {
    const std::vector<WellItemBand> bands = WellItemBands({Item(10, 4, c.type)});
    std::vector<Shape> shapes;
    for (const WellItemBand& band : Shapes(bands)) {
      shapes.push_back({band.left, band.right, band.fill});
      EXPECT_EQ(band.color, c.color) << c.type;
      // Depth 10 and length 4 give 10 to 14 for every shape.
      EXPECT_EQ((std::pair{band.top, band.bottom}), (std::pair{10.0, 14.0})) << c.type;
    }
    EXPECT_TRUE(shapes == c.shapes) << c.type;
    // What remains after the filled shapes are taken away is the label band, one or none.
    EXPECT_EQ(bands.size() - shapes.size(), c.label.empty() ? 0u : 1u) << c.type;
    if (c.label.empty()) continue;
    EXPECT_EQ(bands.back().label, c.label) << c.type;
    EXPECT_EQ(bands.back().labelColor, c.color) << c.type;
  }
}

}  // namespace
}  // namespace fathomel
