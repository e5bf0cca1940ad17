#pragma once
// The check every harness of an archive record file makes on any bytes:
// reading never crashes or reads out of bounds (damage throws ArchiveError),
// and a record that was read writes to bytes that read and write again to
// the same bytes.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/files/Archive.h"

namespace korvane::fuzz {

// `read(archive, record)` says whether it took the record (it may throw
// ArchiveError); `write(archive, record)` stores it.
template <typename Record, typename Read, typename Write>
void archiveReadWriteRead(const std::uint8_t* data, std::size_t size, Read read, Write write) {
  auto written = [&write](const Record& record) {
    platform::Archive ar = platform::Archive::forStoring();
    write(ar, record);
    return ar.bytes();
  };
  Record first;
  try {
    platform::Archive ar = platform::Archive::forLoading(std::vector<std::uint8_t>(data, data + size));
    if (!read(ar, first)) return;
  } catch (const platform::ArchiveError&) {
    return;
  }
  const std::vector<std::uint8_t> bytes = written(first);
  Record second;
  try {
    platform::Archive again = platform::Archive::forLoading(bytes);
    if (!read(again, second)) std::abort();
  } catch (const platform::ArchiveError&) {
    std::abort();  // what the program wrote must read
  }
  if (written(second) != bytes) std::abort();
}

}  // namespace korvane::fuzz
