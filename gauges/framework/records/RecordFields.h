#pragma once
// What the gauge records share besides their sections (the section idiom of
// shared/files/CArchivePos.h: the end position written as a placeholder
// holding the record's start, patched once the record is complete, and on
// reading a seek to that end, which may not lie before the fields read):
// names of at most 49 characters and the direction checks of a store or load.

#include <cstddef>
#include <string>

#include "platform/files/Archive.h"

namespace gauges {
inline namespace records {

// Record names hold at most 49 characters.
constexpr std::size_t kNameLength = 49;
// A record's name, cut to kNameLength characters.
std::string ReadName(platform::Archive& ar);
// Throws ArchiveError(BadFormat) when a loading archive is given to a store
// or the other way round.
void RequireStoring(const platform::Archive& ar);
void RequireLoading(const platform::Archive& ar);

}  // namespace records
}  // namespace gauges
