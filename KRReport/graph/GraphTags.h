#pragma once
// Four-character file tags stored as one little-endian word whose bytes read
// the tag in file order.

#include <cstdint>
#include <string>
#include <string_view>

namespace krreport {

constexpr std::uint32_t FileTag(std::string_view text) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(text[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(text[3])) << 24;
}

inline std::string FileTagText(std::uint32_t tag) {
  return {static_cast<char>(tag & 0xFF), static_cast<char>((tag >> 8) & 0xFF),
          static_cast<char>((tag >> 16) & 0xFF), static_cast<char>(tag >> 24)};
}

// Graph files: the current tag and the older ones still read.
constexpr std::uint32_t kTagPRNG = FileTag("PRNG");
constexpr std::uint32_t kTagORNG = FileTag("ORNG");
constexpr std::uint32_t kTagNRNG = FileTag("NRNG");
constexpr std::uint32_t kTagMRNG = FileTag("MRNG");
// Report templates.
constexpr std::uint32_t kTagTEMP = FileTag("TEMP");
constexpr std::uint32_t kTagLATE = FileTag("LATE");

}  // namespace krreport
