#pragma once
// The messages of a file the program cannot hold in memory: above its kind's
// size cap (refused before reading), or larger than the memory to be had.
// Both name the file as the operator knows it and give its size.

#include <cstdint>
#include <filesystem>
#include <string>

namespace krreport {

std::string TooLargeMessage(const std::string& shownName, std::uint64_t size, std::uint64_t maxBytes);
std::string NoMemoryMessage(const std::string& shownName, std::uint64_t size);
// The size of the file at `path`; 0 when it cannot be had.
std::uint64_t FileSizeOf(const std::filesystem::path& path);

}  // namespace krreport
