/*
 * Ties the pressure record to its shared memory and mutex names; the instance number separates
 * several pressure programs.
 */
#include "shared/blocks/OSharedPressure.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedPressure", "KR_PressureMutex", kViewOfFileContext, false};

}  // namespace

OSharedPressure::OSharedPressure(int instance, Access access) : SharedBlock(kLayout, instance, access) {}

}  // namespace blocks
}  // namespace korvane
