/*
 * Builds byte images of graph records and files, so that the tests check the reader against bytes
 * the program did not write. The small helpers append to the caller's ByteBuilder, which makes the
 * order of calls the file's layout. Version6 strings them together into a whole graph record, and
 * CurrentFile places such a record between the data block and the job summary. Tests for older
 * record versions combine the same helpers themselves.
 */
#pragma once
// Graph records and a whole graph file spelled out from the layout tables, for
// the record, file and document tests.

#include <initializer_list>
#include <string_view>

#include "KRReport/data/DataKind.h"
#include "testsupport/ByteBuilder.h"

namespace krreport::graphfixtures {

using korvane::test::ByteBuilder;
using korvane::test::Bytes;

// 92 bytes: five 4-byte numbers, eight single bytes and 32 two-byte characters, 20 + 8 + 64. A
// short face name is padded with zeros.
inline void Font92(ByteBuilder& b, std::u16string_view face, std::int32_t height = 12) {
  b.i32(height).i32(0).i32(0).i32(0).i32(700).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
  for (std::size_t i = 0; i < 32; ++i) b.u16(i < face.size() ? face[i] : 0);
}

// The narrow form with one byte per character: 20 + 8 + 32 = 60. A name of 32 characters fills the
// field and leaves no terminator.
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
  // The lengths of "Well 7" and "Note" fix the offsets of the fields after them. A record test
  // patches the division counts by byte position, so other texts here would break it.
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

// Times are counted in units of 100 nanoseconds, so a number written with '0000000 at its end
// reads as whole seconds.
inline constexpr std::uint64_t kOrigin = 133'000'000'000'000'000ull;

// Start and stop are offsets from kOrigin, and the end lies 600 seconds after it. A slotCount
// above 4 adds empty slots, which gives a record with more slots than the reader accepts.
inline Bytes Version6(std::initializer_list<std::u16string_view> jobs, std::int64_t start, std::int64_t stop,
                      std::uint32_t slotCount = 4) {
  ByteBuilder b = Head(6);
  Middle(b, jobs);
  b.u64(static_cast<std::uint64_t>(start))
      .u64(static_cast<std::uint64_t>(stop))
      .u64(kOrigin)
      .u64(kOrigin + 600'0000000);
  Font92(b, u"Tahoma");
  b.u32(slotCount);
  Slot(b, 0x0001, 1000.0, 0.0);
  Slot(b, 0x0005, 500.0, 100.0);
  Slot(b, 0);
  Slot(b, 0x0103);
  for (std::uint32_t extra = 4; extra < slotCount; ++extra) Slot(b, 0);
  Tail(b);
  return b.bytes;
}

inline constexpr std::uint64_t kSampleTime = kOrigin + 5'0000000;

// An Advance-only report-data block (version 9) holding one 100-byte sample.
inline void AdvanceBlock(ByteBuilder& b) {
  // The sample begins with the last two values, 4 + 8 = 12 bytes. The 88 bytes left of its 100 are
  // filled by 22 floats.
  b.u32(9).i32(kAdvance).u32(1).i32(1).u16(1).u32(0).u64(kSampleTime);
  for (int i = 0; i < (100 - 12) / 4; ++i) b.f32(2.0f);
  for (std::uint32_t id : {2u, 3u, 0xFF000001u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u}) b.u32(id).u32(0);
}

inline void JobSummary(ByteBuilder& b) {
  b.u32(2).i32(0).u32(2);
  b.u32(1).u32(2).wide(u"Company:").wide(u"Acme");
  b.u32(0);  // an empty slot
}

inline void Events(ByteBuilder& b) {
  b.u32(2).i32(1).u32(1);
  b.u32(1).u32(3).wide(u"Event").wide(u"Pump on");
  for (int i = 0; i < 5; ++i) b.i32(0);
  b.u64(kSampleTime).u64(kSampleTime).u32(0);
}

// A current ("PRNG", version 7) graph file as the Windows program writes it.
inline Bytes CurrentFile(std::u16string_view rawPath = u"C:\\Korvane Data\\run.krr") {
  // The two zero doubles after the job summary and the events behind them are what the Original
  // format leaves out.
  ByteBuilder b;
  b.raw({'P', 'R', 'N', 'G'}).i32(7).f64(1.5).wide(rawPath);
  AdvanceBlock(b);
  b.u32(1).raw(Version6({u"Acme", u"Lease"}, 0, 5'0000000));
  JobSummary(b);
  b.f64(0.0).f64(0.0);
  Events(b);
  return b.bytes;
}

}  // namespace krreport::graphfixtures
