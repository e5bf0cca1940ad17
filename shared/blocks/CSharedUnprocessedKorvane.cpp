/*
 * Ties the raw acquisition record to its shared memory and mutex names.
 */
#include "shared/blocks/CSharedUnprocessedKorvane.h"

namespace korvane {
inline namespace blocks {
namespace {

// The last flag is true here, unlike in the neighbouring block layouts.
constexpr SharedBlockLayout kLayout{"KR_SharedUnproccessed", "KR_UnproccessedMutex",
                                    kSharedUnprocessedContext, true};

}  // namespace

CSharedUnprocessedKorvane::CSharedUnprocessedKorvane(int instance, Access access)
    : SharedBlock(kLayout, instance, access) {}

}  // namespace blocks
}  // namespace korvane
