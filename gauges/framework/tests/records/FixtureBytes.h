#pragma once
// Little-endian byte fixtures written out by hand from the record layouts.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace gauges::test {

struct Fixture {
  std::vector<std::uint8_t> bytes;

  std::size_t size() const { return bytes.size(); }
  Fixture& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Fixture& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  Fixture& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
  Fixture& f32(float v) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, 4);
    return u32(raw);
  }
  Fixture& f64(double v) {
    std::uint64_t raw;
    std::memcpy(&raw, &v, 8);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
    return *this;
  }
  // Short strings only (length below 255).
  Fixture& str(const std::string& s) {
    bytes.push_back(static_cast<std::uint8_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  Fixture& raw(const std::vector<std::uint8_t>& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
    return *this;
  }
  // Writes `value` at an earlier offset (an end position known only later).
  void patch32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::size_t here() const { return bytes.size(); }
};

}  // namespace gauges::test
