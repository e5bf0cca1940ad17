/*
 * Ties the line-thickness record to its names, with instance fixed at 0; SharedBlock does the
 * copying.
 */
#include "shared/blocks/OSharedLineThick.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedLineThick", "KR_LineThickMutex", kViewOfFileContext, false};

}  // namespace

OSharedLineThick::OSharedLineThick(Access access) : SharedBlock(kLayout, 0, access) {}

}  // namespace blocks
}  // namespace korvane
