#pragma once
// Calibration files spelled out byte by byte from the layout tables, for tests
// that must not trust our own writer: little-endian words and doubles, archive
// strings in the 8-bit and the wide form. Section ends are written as the
// literal offsets the layouts imply.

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

class FrameBytes {
 public:
  FrameBytes& u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  FrameBytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
  FrameBytes& f64(double v) {
    std::uint64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(raw >> (8 * i)));
    return *this;
  }
  // 8-bit string: a length byte below 255, else 0xFF and a u16 length.
  FrameBytes& str(std::string_view s) {
    if (s.size() < 0xFF) {
      bytes_.push_back(static_cast<std::uint8_t>(s.size()));
    } else {
      bytes_.push_back(0xFF);
      bytes_.push_back(static_cast<std::uint8_t>(s.size()));
      bytes_.push_back(static_cast<std::uint8_t>(s.size() >> 8));
    }
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  // Wide string (the flow meter's build): 0xFF, 0xFFFE, a length byte, UTF-16LE.
  FrameBytes& wide(std::string_view ascii) {
    bytes_.insert(bytes_.end(), {0xFF, 0xFE, 0xFF, static_cast<std::uint8_t>(ascii.size())});
    for (char c : ascii) {
      bytes_.push_back(static_cast<std::uint8_t>(c));
      bytes_.push_back(0);
    }
    return *this;
  }
  std::size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }
  operator const Bytes&() const { return bytes_; }

 private:
  Bytes bytes_;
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
