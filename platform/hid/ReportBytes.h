#pragma once
// Building and showing report bytes for the simulated boxes.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::hid {

// Appends `bytes` bytes of `value`, least significant first; bytes beyond the
// value's four are zero (a field wider than 32 bits, or padding).
void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes);

// "40 0A": upper-case hex bytes separated by blanks.
std::string hexBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace platform::hid
