#pragma once
// Files and records spelled out byte by byte from their layout tables, for
// tests that must not trust our own writer: little-endian words and floats,
// archive strings in the 8-bit and the wide form. Section ends are written as
// the literal offsets the layouts imply, or as a placeholder patched with the
// offset where the record ends.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::test {

using Bytes = std::vector<std::uint8_t>;

struct ByteBuilder {
  ByteBuilder& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  ByteBuilder& u16(std::uint16_t v) {
    return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8));
  }
  ByteBuilder& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  ByteBuilder& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
  ByteBuilder& u64(std::uint64_t v) {
    return u32(static_cast<std::uint32_t>(v)).u32(static_cast<std::uint32_t>(v >> 32));
  }
  ByteBuilder& f32(float v) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    return u32(raw);
  }
  ByteBuilder& f64(double v) {
    std::uint64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
    return *this;
  }
  // 8-bit string: a length byte below 255, else 0xFF and a u16 length.
  ByteBuilder& str(std::string_view s) {
    if (s.size() < 0xFF) {
      bytes.push_back(static_cast<std::uint8_t>(s.size()));
    } else {
      bytes.push_back(0xFF);
      bytes.push_back(static_cast<std::uint8_t>(s.size()));
      bytes.push_back(static_cast<std::uint8_t>(s.size() >> 8));
    }
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Wide string (the flow meter's build): 0xFF, 0xFFFE, a length byte, UTF-16LE.
  ByteBuilder& wide(std::u16string_view s) {
    bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, static_cast<std::uint8_t>(s.size())});
    for (char16_t c : s) {
      bytes.push_back(static_cast<std::uint8_t>(c));
      bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return *this;
  }
  ByteBuilder& wide(std::string_view ascii) { return wide(std::u16string(ascii.begin(), ascii.end())); }
  ByteBuilder& raw(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  // An end word to be patched with the offset where the record ends.
  std::size_t placeholder() {
    std::size_t at = bytes.size();
    u32(0xDEADBEEF);
    return at;
  }
  void patchEnd(std::size_t at) { patch(at, static_cast<std::uint32_t>(bytes.size())); }
  void patch(std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::uint32_t wordAt(std::size_t at) const {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes.at(at + i)) << (8 * i);
    return v;
  }
  std::size_t size() const { return bytes.size(); }
  operator const Bytes&() const { return bytes; }

  Bytes bytes;
};

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Bytes truncated(const Bytes& bytes, std::size_t keep) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(keep));
}

}  // namespace korvane::test
