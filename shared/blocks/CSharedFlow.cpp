/*
 * Ties the flow record to its shared memory and mutex names; reading and writing come from
 * SharedBlock.
 */
#include "shared/blocks/CSharedFlow.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedFlow", "KR_FlowMutex", kViewOfFileContext, false};

}  // namespace

CSharedFlow::CSharedFlow(int instance, Access access) : SharedBlock(kLayout, instance, access) {}

}  // namespace blocks
}  // namespace korvane
