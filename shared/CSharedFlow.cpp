/*
 * Ties the flow record to its shared block and mutex names.
 */
#include "shared/CSharedFlow.h"

#include <cstddef>

namespace korvane {
namespace {

// Reading stops before stamp, while writing covers the whole record.
constexpr SharedBlockLayout kLayout{"KR_SharedFlow",         "KR_FlowMutex",
                                    kViewOfFileContext,      offsetof(SharedFlowBlock, stamp),
                                    sizeof(SharedFlowBlock), false};

}  // namespace

CSharedFlow::CSharedFlow(int instance, Access access) : SharedBlock(kLayout, instance, access) {}

}  // namespace korvane
