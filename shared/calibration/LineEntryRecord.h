#pragma once
// The archive form that the inline tension and slickline records share: the
// name, a back-patched end position, version 1, then their doubles.

#include <span>

#include "platform/files/Archive.h"
#include "shared/calibration/OSlickCoeff.h"

namespace korvane {
inline namespace calibration {

void SerializeLineEntry(platform::Archive& ar, char (&name)[kLineEntryNameLength + 1],
                        std::span<double* const> fields);

}  // namespace calibration
}  // namespace korvane
