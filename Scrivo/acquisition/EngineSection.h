#pragma once
// The engine section of the settings file: u32 end, u32 version 1, u32 4 and
// the four A/D range indexes, u32 4 and the four averaging times (f64). A
// reader keeps the first four of a longer list and skips the rest.

#include <array>
#include <cstdint>

#include "platform/files/Archive.h"

namespace scrivo {

void WriteEngineSection(platform::Archive& archive, const std::array<std::uint32_t, 4>& ranges,
                        const std::array<double, 4>& times);
// Values that the section does not hold stay as given; throws platform::ArchiveError.
void ReadEngineSection(platform::Archive& archive, std::array<std::uint32_t, 4>& ranges,
                       std::array<double, 4>& times);

}  // namespace scrivo
