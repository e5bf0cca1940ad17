// The names the blocks and their mutexes carry, which outside programs rely on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <functional>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "shared/blocks/CSharedFlow.h"
#include "shared/blocks/CSharedProcessIDMap.h"
#include "shared/blocks/CSharedTach.h"
#include "shared/blocks/CSharedUnprocessedKorvane.h"
#include "shared/blocks/OSharedDepth.h"
#include "shared/blocks/OSharedLineThick.h"
#include "shared/blocks/OSharedLineThickness.h"
#include "shared/blocks/OSharedPressure.h"
#include "shared/blocks/OSharedTemperature.h"
#include "shared/blocks/OSharedWeight.h"

namespace korvane {
namespace {

// Zero and below leave the name bare; positive numbers are appended in decimal without separator
// or padding, so 12 gives the ending 12.
TEST(BlockNames, MakeNameAppendsInstancesFromOne) {
  struct Case {
    int instance;
    const char* name;
  };
  const Case cases[] = {
      {0, "KR_SharedProccessIDMap"},  {1, "KR_SharedProccessIDMap1"},   {2, "KR_SharedProccessIDMap2"},
      {4, "KR_SharedProccessIDMap4"}, {12, "KR_SharedProccessIDMap12"}, {-1, "KR_SharedProccessIDMap"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CSharedProcessIDMap::MakeName("KR_SharedProccessIDMap", c.instance), c.name) << c.instance;
  }
}

// Returns a maker rather than a block: the arguments are copied into it and the object is built
// when the loop reaches its row, so blocks of later rows do not exist yet.
template <class Block, class... Args>
std::function<std::shared_ptr<SharedBlockBase>()> make(Args... args) {
  return [=] { return std::make_shared<Block>(args...); };
}

TEST(BlockNames, EachClassAndInstanceMapsItsOwnObjects) {
  struct Case {
    std::function<std::shared_ptr<SharedBlockBase>()> block;
    const char* mapping;
    const char* mutex;
  };
  // Mapping and mutex names end in the same instance number. They cannot be worked out from the
  // class name: OSharedLineThickness maps KR_SharedFilumet, while OSharedLineThick has a block of
  // its own.
  const Case cases[] = {
      {make<CSharedUnprocessedKorvane>(), "KR_SharedUnproccessed", "KR_UnproccessedMutex"},
      {make<CSharedUnprocessedKorvane>(2), "KR_SharedUnproccessed2", "KR_UnproccessedMutex2"},
      {make<OSharedDepth>(), "KR_SharedDepth", "KR_DepthMutex"},
      {make<OSharedLineThickness>(), "KR_SharedFilumet", "KR_FilumetMutex"},
      {make<OSharedWeight>(), "KR_SharedWeight", "KR_WeightMutex"},
      {make<OSharedWeight>(1), "KR_SharedWeight1", "KR_WeightMutex1"},
      {make<OSharedWeight>(2), "KR_SharedWeight2", "KR_WeightMutex2"},
      {make<OSharedPressure>(3), "KR_SharedPressure3", "KR_PressureMutex3"},
      {make<OSharedTemperature>(4), "KR_SharedTemperature4", "KR_TemperatureMutex4"},
      {make<CSharedFlow>(2), "KR_SharedFlow2", "KR_FlowMutex2"},
      {make<CSharedTach>(), "KR_SharedTach", "KR_TachMutex"},
      {make<OSharedLineThick>(), "KR_SharedLineThick", "KR_LineThickMutex"},
      {make<CSharedProcessIDMap>(), "KR_SharedProccessIDMap", "KR_ProccessIDMapMutex"},
  };
  for (const Case& c : cases) {
    // The block stays alive until the end of the round, so its objects are looked up while it
    // still maps them.
    std::shared_ptr<SharedBlockBase> block = c.block();
    EXPECT_EQ(block->MappingName(), c.mapping);
    EXPECT_EQ(block->MutexName(), c.mutex);
    ASSERT_TRUE(block->Create()) << c.mapping;
    struct stat info {};
    EXPECT_EQ(::stat(test::shmPath(c.mapping).c_str(), &info), 0) << c.mapping;
    // The object takes 4096 bytes whatever the record needs; a weight record, for one, fills only
    // 16.
    EXPECT_EQ(info.st_size, 4096) << c.mapping;
    EXPECT_EQ(::stat(test::shmPath(c.mutex).c_str(), &info), 0) << c.mutex;
  }
}

}  // namespace
}  // namespace korvane
