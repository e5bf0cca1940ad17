/*
 * Shares the depth panel's line thickness through instance 0.
 */
#include "shared/blocks/OSharedLineThickness.h"

namespace korvane {
inline namespace blocks {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedFilumet", "KR_FilumetMutex", kViewOfFileContext, false};

}  // namespace

OSharedLineThickness::OSharedLineThickness(Access access) : SharedBlock(kLayout, 0, access) {}

void OSharedLineThickness::Write(float thickness) {
  SharedLineThicknessBlock record;
  record.thickness = thickness;
  // Calls the base overload, which the header's using-declaration keeps visible beside
  // Write(float).
  Write(record);
}

}  // namespace blocks
}  // namespace korvane
