/*
 * Ties the tach record to its shared memory and mutex names; reading and writing come from
 * SharedBlock.
 */
#include "shared/blocks/CSharedTach.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedTach", "KR_TachMutex", kViewOfFileContext, false};

}  // namespace

CSharedTach::CSharedTach(int instance, Access access) : SharedBlock(kLayout, instance, access) {}

}  // namespace blocks
}  // namespace korvane
