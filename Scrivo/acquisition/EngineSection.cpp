/*
 * Stores and loads the ranges and averaging times as one versioned section of two counted lists.
 * The reader fills in over the caller's values, so a short list or a version 0 section leaves the
 * others as they were given. It always ends by moving to the section end, where the next section
 * can be read.
 */
#include "Scrivo/acquisition/EngineSection.h"

#include <algorithm>

#include "shared/files/CArchivePos.h"

namespace scrivo {
namespace {

constexpr std::uint32_t kSectionVersion = 1;
constexpr std::uint32_t kListLength = 4;

// Reads a stored list of `count` values of which the engine keeps the first
// four; the rest is stepped over so that the next field is found.
template <typename T>
std::array<T, 4> readList(platform::Archive& archive, std::array<T, 4> values) {
  // A stored count of 2 replaces values[0] and values[1] and leaves the last two as passed in.
  auto count = archive.read<std::uint32_t>();
  for (std::uint32_t i = 0; i < std::min(count, kListLength); ++i) values[i] = archive.read<T>();
  if (count > kListLength) {
    std::size_t rest = static_cast<std::size_t>(count - kListLength) * sizeof(T);
    // Checked before the seek, so that a damaged count throws instead of moving the position past
    // the data. A count of 6 in a u32 list has 8 bytes to step over.
    if (rest > archive.remaining()) {
      throw platform::ArchiveError(platform::ArchiveError::Cause::EndOfFile,
                                   "engine section list past its end");
    }
    archive.seek(archive.position() + rest);
  }
  return values;
}

}  // namespace

void WriteEngineSection(platform::Archive& archive, const std::array<std::uint32_t, 4>& ranges,
                        const std::array<double, 4>& times) {
  std::uint32_t start = korvane::beginSection(archive, kSectionVersion, korvane::EndPlaceholder::Zero);
  archive.write<std::uint32_t>(kListLength);
  for (std::uint32_t r : ranges) archive.write<std::uint32_t>(r);
  archive.write<std::uint32_t>(kListLength);
  for (double t : times) archive.write<double>(t);
  korvane::endSection(archive, start);
}

void ReadEngineSection(platform::Archive& archive, std::array<std::uint32_t, 4>& ranges,
                       std::array<double, 4>& times) {
  korvane::SectionHeader header = korvane::readSectionHeader(archive);
  if (header.version != 0) {
    ranges = readList<std::uint32_t>(archive, ranges);
    times = readList<double>(archive, times);
  }
  // Passes over fields that follow the two lists, and the whole content of a version 0 section.
  korvane::skipToSectionEnd(archive, header);
}

}  // namespace scrivo
