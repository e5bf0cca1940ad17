// The process-ID map and its one-slot operations.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QStringList>
#include <memory>
#include <set>
#include <vector>

#include "ChildProcess.h"
#include "shared/blocks/CSharedProcessIDMap.h"
#include "shared/blocks/GaugeSlot.h"
#include "testsupport/TestEnvironment.h"

namespace korvane {
namespace {

TEST(ProcessIDMap, SlotOperationsChangeOneSlotAsTheirRulesSay) {
  const std::set<std::uint32_t> running = {100, 200};
  auto isRunning = [&](std::uint32_t id) { return running.count(id) != 0; };
  enum Op { Set, ClearIfOurs, Claim };
  struct Case {
    const char* what;
    std::uint32_t before;
    Op op;
    int slot;
    std::uint32_t id;
    bool result;           // Set and ClearIfOurs
    std::uint32_t holder;  // Claim
    std::uint32_t after;
  };
  // A claim returns 0 when the program may go on and the holder's ID otherwise: 555 is not among
  // the running IDs and gives way to 300, while 100 is running and stays. Slots -1 and 30 lie
  // outside the 30 slots and change nothing.
  const Case cases[] = {
      {"set", 0, Set, kSlotHeftor, 300, true, 0, 300},
      {"clear ours", 300, ClearIfOurs, kSlotHeftor, 300, true, 0, 0},
      {"clear another's", 200, ClearIfOurs, kSlotHeftor, 300, true, 0, 200},
      {"claim free", 0, Claim, kSlotRivulon2, 300, false, 0, 300},
      {"claim from a dead holder", 555, Claim, kSlotRivulon2, 300, false, 0, 300},
      {"claim from a running holder", 100, Claim, kSlotRivulon2, 300, false, 100, 100},
      {"claim again", 300, Claim, kSlotRivulon2, 300, false, 0, 300},
      {"set below range", 0, Set, -1, 300, false, 0, 0},
      {"set above range", 0, Set, 30, 300, false, 0, 0},
      {"claim above range", 0, Claim, 30, 300, false, 0, 0},
  };
  for (const Case& c : cases) {
    CSharedProcessIDMap map;
    ASSERT_TRUE(map.Create());
    // An index outside the array cannot be looked at, so those cases watch kSlotHeftor, which must
    // keep its 0.
    int slot = c.slot >= 0 && c.slot < 30 ? c.slot : kSlotHeftor;
    ProcessIDMapBlock block;
    block.processId[slot] = c.before;
    block.processId[kSlotFathomel] = 777;  // a neighbour that must stay
    map.Write(block);
    switch (c.op) {
      case Set:
        EXPECT_EQ(map.SetSlot(c.slot, c.id), c.result) << c.what;
        break;
      case ClearIfOurs:
        EXPECT_EQ(map.ClearSlotIfOurs(c.slot, c.id), c.result) << c.what;
        break;
      case Claim:
        EXPECT_EQ(map.ClaimSlot(c.slot, c.id, isRunning), c.holder) << c.what;
        break;
    }
    ProcessIDMapBlock result;
    map.Read(result);
    EXPECT_EQ(result.processId[slot], c.after) << c.what;
    EXPECT_EQ(result.processId[kSlotFathomel], 777U) << c.what;
  }
}

// A claim answers 0 here just as after a success, so a missing map does not hold the program up,
// even though the check calls every process running. Set and clear return false, as they changed
// nothing.
TEST(ProcessIDMap, AnUnmappedMapLetsTheProgramGoOn) {
  CSharedProcessIDMap map;
  EXPECT_EQ(map.ClaimSlot(kSlotCalorin, 1, [](std::uint32_t) { return true; }), 0U);
  EXPECT_FALSE(map.SetSlot(kSlotCalorin, 1));
  EXPECT_FALSE(map.ClearSlotIfOurs(kSlotCalorin, 1));
}

// Claims, checks and clears its own slot over and over while others do the same.
KORVANE_CHILD_ROLE(slot_churn) {
  // The slot number is the first argument after the --child switch.
  int slot = std::atoi(argv[1]);
  auto self = static_cast<std::uint32_t>(::getpid());
  CSharedProcessIDMap map;
  if (!map.Create()) {
    return 2;
  }
  ProcessIDMapBlock block;
  for (int i = 0; i < 300; ++i) {
    // Every ID counts as running, so a foreign ID in this slot refuses the claim instead of being
    // replaced, and shows up as exit code 3.
    if (map.ClaimSlot(slot, self, [](std::uint32_t) { return true; }) != 0) {
      return 3;
    }
    map.Read(block);
    // Each child has its own slot, so a different ID here means that another child's change undid
    // this claim.
    if (block.processId[slot] != self) {
      return 4;
    }
    map.ClearSlotIfOurs(slot, self);
    map.Read(block);
    // Likewise an ID that is back after the clear.
    if (block.processId[slot] != 0) {
      return 5;
    }
  }
  return 0;
}

TEST(ProcessIDMap, ProgramsChangingTheirSlotsTogetherNeverUndoEachOther) {
  // Mapped here for the whole run, so the block does not start again from zeros when no child
  // happens to have it open.
  CSharedProcessIDMap map;
  ASSERT_TRUE(map.Create());
  std::vector<std::unique_ptr<QProcess>> children;
  for (int slot : {kSlotCalorin, kSlotCalorin2, kSlotCalorin3, kSlotCalorin4}) {
    children.push_back(test::startChild({"--child=slot_churn", QString::number(slot)}));
  }
  for (auto& child : children) {
    ASSERT_TRUE(child->waitForFinished(30000));
    EXPECT_EQ(child->exitCode(), 0);
  }
}

}  // namespace
}  // namespace korvane
