#pragma once
// The end-position scheme of the gauge records (through CArchivePos): a record opens with the
// absolute file position just past itself, written as a placeholder and
// back-patched once the record is complete; a reader reads the fields its
// version knows and then seeks to that end, skipping what a newer writer
// added.

#include <cstdint>
#include <string>

#include "platform/files/Archive.h"

namespace gauges {

// Storing: writes the placeholder (its own position) and returns where it is.
std::uint32_t BeginRecord(platform::Archive& ar);
// Storing: patches the placeholder with the current position.
void EndRecord(platform::Archive& ar, std::uint32_t placeholder);
// Loading: seeks to a record's end. An end before what was read or past the
// file is a damaged record (ArchiveError), never a step backwards.
void SeekRecordEnd(platform::Archive& ar, std::uint32_t endPosition);

// Record names hold at most 49 characters.
constexpr std::size_t kNameLength = 49;
std::string ReadName(platform::Archive& ar);
// Throws ArchiveError(BadFormat) when a loading archive is given to a store
// or the other way round.
void RequireStoring(const platform::Archive& ar);
void RequireLoading(const platform::Archive& ar);

}  // namespace gauges
