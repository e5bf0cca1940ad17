/*
 * Publishes the depth panel's values as one record in the single instance 0.
 */
#include "shared/blocks/OSharedDepth.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedDepth", "KR_DepthMutex", kViewOfFileContext, false};

}  // namespace

OSharedDepth::OSharedDepth(Access access) : SharedBlock(kLayout, 0, access) {}

void OSharedDepth::Write(double primaryDepth, double secondaryDepth, double primarySpeed,
                         double secondarySpeed, std::uint64_t stamp) {
  // The values fill the record by position, so swapping two doubles would compile unnoticed.
  Write(SharedDepthBlock{primaryDepth, secondaryDepth, primarySpeed, secondarySpeed, stamp});
}

}  // namespace blocks
}  // namespace korvane
