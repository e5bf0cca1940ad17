#pragma once
// HID report descriptors spelled in hex, and the hostile ones that tests and
// benchmarks of the descriptor parser share.

#include <cstdint>
#include <string_view>
#include <vector>

namespace korvane::test {

// "06 FF FF 09 01" -> its bytes; spaces are skipped.
inline std::vector<std::uint8_t> hexBytes(std::string_view hex) {
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); ++i) {
    if (hex[i] == ' ') continue;
    bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    ++i;
  }
  return bytes;
}

// A usage range up to usage 0xFFFF of page 0xFFFF: extended usage 0xFFFFFFFF.
inline std::vector<std::uint8_t> endlessRangeDescriptor() {
  return hexBytes("06 FF FF 09 01 A1 01 1A 00 F0 2A FF FF 81 00 C0");
}

// About 3.5 KB: for each report id and report type, 32768 one-bit fields of
// one usage; expanded in full it would make 25 million fields.
inline std::vector<std::uint8_t> expandingDescriptor() {
  std::vector<std::uint8_t> bytes = hexBytes("06 00 FF 09 01 A1 01 75 01 96 00 80");
  for (int id = 1; id <= 255; ++id) {
    bytes.push_back(0x85);
    bytes.push_back(static_cast<std::uint8_t>(id));
    for (std::uint8_t mainItem : {0x81, 0x91, 0xB1}) {
      for (std::uint8_t b : {std::uint8_t{0x09}, std::uint8_t{0x01}, mainItem, std::uint8_t{0x02}}) {
        bytes.push_back(b);
      }
    }
  }
  bytes.push_back(0xC0);
  return bytes;
}

}  // namespace korvane::test
