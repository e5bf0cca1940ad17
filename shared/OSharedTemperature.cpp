/*
 * Ties the temperature record to its shared block and mutex names; reads and writes both cover the
 * whole record, stamp included.
 */
#include "shared/OSharedTemperature.h"

namespace korvane {
namespace {

constexpr SharedBlockLayout kLayout{
    "KR_SharedTemperature",         "KR_TemperatureMutex",          kViewOfFileContext,
    sizeof(SharedTemperatureBlock), sizeof(SharedTemperatureBlock), false};

}  // namespace

OSharedTemperature::OSharedTemperature(int instance, Access access)
    : SharedBlock(kLayout, instance, access) {}

}  // namespace korvane
