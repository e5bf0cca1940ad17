#pragma once
// Graph records spelled out from the layout tables, for the record and file tests.

#include <initializer_list>
#include <string_view>

#include "testsupport/ByteBuilder.h"

namespace krreport::graphfixtures {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

inline void Font92(ByteBuilder& b, std::u16string_view face, std::int32_t height = 12) {
  b.i32(height).i32(0).i32(0).i32(0).i32(700).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
  for (std::size_t i = 0; i < 32; ++i) b.u16(i < face.size() ? face[i] : 0);
}

inline void Font60(ByteBuilder& b, std::string_view face) {
  b.i32(-16).i32(0).i32(0).i32(0).i32(400).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
  for (std::size_t i = 0; i < 32; ++i) b.u8(i < face.size() ? static_cast<std::uint8_t>(face[i]) : 0);
}

inline void Slot(ByteBuilder& b, std::uint32_t code, double upper = 500.0, double lower = 0.0) {
  b.u32(code).i32(1).i32(2).u32(0x0000FF).f64(upper).f64(lower);
}

inline void Strings(ByteBuilder& b, std::initializer_list<std::u16string_view> strings) {
  b.u16(static_cast<std::uint16_t>(strings.size()));
  for (auto s : strings) b.wide(s);
}

// Fields 1 to 9 of every version.
inline ByteBuilder Head(std::uint32_t version, std::uint32_t elapsed = 0, std::int32_t startSec = 0,
                        std::int32_t stopSec = 0) {
  ByteBuilder b;
  b.u32(version).wide(u"Well 7").wide(u"Note").u32(8).u32(5).u32(elapsed).u32(1).i32(startSec).i32(stopSec);
  return b;
}

// Graph format, headings, job entries, two ignored words.
inline void Middle(ByteBuilder& b, std::initializer_list<std::u16string_view> jobs) {
  b.u32(3);
  Strings(b, {u"H"});
  Strings(b, jobs);
  b.u32(0).u32(0);
}

inline void Tail(ByteBuilder& b) { b.wide(u"Left").wide(u"Right").u32(1).u32(0).u32(0).u32(1).u32(1); }

inline constexpr std::uint64_t kOrigin = 133'000'000'000'000'000ull;

inline Bytes Version6(std::initializer_list<std::u16string_view> jobs, std::int64_t start, std::int64_t stop,
                      std::uint32_t slots = 4) {
  ByteBuilder b = Head(6);
  Middle(b, jobs);
  b.u64(static_cast<std::uint64_t>(start))
      .u64(static_cast<std::uint64_t>(stop))
      .u64(kOrigin)
      .u64(kOrigin + 600'0000000);
  Font92(b, u"Tahoma");
  b.u32(slots);
  Slot(b, 0x0001, 1000.0, 0.0);
  Slot(b, 0x0005, 500.0, 100.0);
  Slot(b, 0);
  Slot(b, 0x0103);
  for (std::uint32_t extra = 4; extra < slots; ++extra) Slot(b, 0);
  Tail(b);
  return b.bytes;
}

}  // namespace krreport::graphfixtures
