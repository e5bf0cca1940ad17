/*
 * Ties the weight record to its shared memory and mutex names; the instance number separates
 * several weight programs.
 */
#include "shared/blocks/OSharedWeight.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedWeight", "KR_WeightMutex", kViewOfFileContext, false};

}  // namespace

OSharedWeight::OSharedWeight(int instance, Access access) : SharedBlock(kLayout, instance, access) {}

}  // namespace blocks
}  // namespace korvane
