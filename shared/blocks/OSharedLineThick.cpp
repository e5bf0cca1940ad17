#include "shared/blocks/OSharedLineThick.h"

namespace korvane {
namespace {

constexpr SharedBlockLayout kLayout{"KR_SharedLineThick", "KR_LineThickMutex", kViewOfFileContext,
                                    false};

}  // namespace

OSharedLineThick::OSharedLineThick(Access access) : SharedBlock(kLayout, 0, access) {}

}  // namespace korvane
