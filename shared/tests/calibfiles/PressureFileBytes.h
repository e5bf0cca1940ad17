#pragma once
// Hand-made bytes of the pressure calibration file ("KORVANE_CAL"), for the
// tests of the shared class and of the programs that write the file.

#include <cstdint>
#include <string>

#include "testsupport/ByteBuilder.h"

namespace korvane::test {

// 12 + 13 bytes of header, the section ending at 45, the count, the default
// transducer from 49 to 202 with its two points, and the two closing words.
// The logger writes section version 2, the pressure program 1.
inline Bytes factoryPressure(std::uint32_t sectionVersion) {
  return ByteBuilder()
      .str("KORVANE_CAL")
      .str("Factory cals")
      .u32(45)
      .u32(sectionVersion)
      .i32(1)
      .i32(0)
      .i32(0)
      .u32(1)
      .u32(1)
      .i32(-1)
      .i32(0)
      .i32(0)
      .u32(202)
      .str("Analog")
      .i32(0)
      .i32(0)
      .i32(0)
      .i32(2)
      .i32(1)
      .i32(0)
      .i32(0)
      .i32(2)
      .f64(0.0)
      .i32(4)
      .f64(0.0)
      .f64(0.0)
      .i32(0)
      .i32(0)
      .i32(2)
      .f64(0.0)
      .f64(0.3)
      .f64(0.0)
      .str("")
      .f64(2000.0)
      .f64(4.5)
      .f64(2000.0)
      .str("")
      .u32(0)
      .u32(0)
      .u32(0);
}
// Appends a layout-2 transducer with two points (comment "c") at the
// builder's current offset: 97 + name + 2 x 26 bytes.
inline void transducer(ByteBuilder& b, const std::string& name, std::int32_t kind, double fullScale) {
  const auto end = static_cast<std::uint32_t>(b.size() + 97 + name.size() + 52);
  b.u32(1).i32(-1).i32(0).i32(0).u32(end).str(name);
  b.i32(0).i32(0).i32(kind).i32(2);
  b.i32(1).i32(1).i32(1).i32(3).f64(0.5).i32(8).f64(0.0).f64(0.0).i32(0).i32(0);
  b.i32(2).f64(0.0).f64(0.5).f64(0.0).str("c").f64(fullScale).f64(4.5).f64(fullScale).str("c");
  b.u32(0);
}

}  // namespace korvane::test
