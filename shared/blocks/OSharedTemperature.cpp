/*
 * Ties the temperature record to its shared memory and mutex names; the instance number separates
 * several temperature programs.
 */
#include "shared/blocks/OSharedTemperature.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedTemperature", "KR_TemperatureMutex", kViewOfFileContext, false};

}  // namespace

OSharedTemperature::OSharedTemperature(int instance, Access access)
    : SharedBlock(kLayout, instance, access) {}

}  // namespace blocks
}  // namespace korvane
