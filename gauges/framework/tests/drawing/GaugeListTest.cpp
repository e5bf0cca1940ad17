/*
 * Checks the deletion of a gauge through a recording prompter, which gives queued answers and
 * keeps the text of each box, and the way the delete key reaches the list's callback.
 */
#include <gtest/gtest.h>

#include "gauges/framework/OGaugeList.h"
#include "platform/messagebox/Prompter.h"

namespace gauges {
namespace {

TEST(OGaugeList, DeleteKeepsTheLastGaugeAndAsksFirst) {
  platform::ScopedRecordingPrompter boxes;
  std::vector<OGauge> gauges = {OGauge::BuiltIn(GaugeUnits::Weight(), 1000)};
  int selection = 0;
  EXPECT_FALSE(DeleteSelectedGauge(gauges, selection));
  EXPECT_EQ(gauges.size(), 1u);
  gauges.push_back(OGauge::BuiltIn(GaugeUnits::Weight(), 2000));
  gauges.push_back(OGauge::BuiltIn(GaugeUnits::Weight(), 3000));
  selection = 2;
  boxes->queueAnswer(platform::mb::IDNO);
  EXPECT_FALSE(DeleteSelectedGauge(gauges, selection));
  boxes->queueAnswer(platform::mb::IDYES);
  EXPECT_TRUE(DeleteSelectedGauge(gauges, selection));
  // Index 2 is past the end of the two gauges left, so the selection steps back to 1.
  EXPECT_EQ(selection, 1);
  ASSERT_EQ(gauges.size(), 2u);
  EXPECT_EQ(gauges[1].name, "2000 LBF");
  EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"There must be at least one gauge!",
                                                      "Are you sure you want to delete 3000 LBF?",
                                                      "Are you sure you want to delete 3000 LBF?"}));
  OGaugeList list;
  int deletes = 0;
  list.onDelete = [&] { ++deletes; };
  // For a list box, -2 says the key was handled and -1 leaves it to the default action.
  EXPECT_EQ(list.VKeyToItem(Qt::Key_Delete, 0), -2);
  EXPECT_EQ(list.VKeyToItem(Qt::Key_A, 0), -1);
  EXPECT_EQ(deletes, 1);
}

}  // namespace
}  // namespace gauges
