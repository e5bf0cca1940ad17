#pragma once
// A hand-made enhanced metafile for logo tests.

#include <cstdint>
#include <vector>

namespace korvane::test {

// A minimal enhanced metafile: header with a 100 x 50 pixel frame
// (2646 x 1323 hundredths of a millimetre), a blue solid brush selected, a
// rectangle over the whole frame, end of file.
inline std::vector<std::uint8_t> BlueRectangleMetafile() {
  std::vector<std::uint8_t> b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  u32(1), u32(88), u32(0), u32(0), u32(99), u32(49);        // EMR_HEADER, bounds
  u32(0), u32(0), u32(2646), u32(1323);                     // frame
  u32(0x464D4520), u32(0x10000), u32(0), u32(5);            // " EMF", version, size (below), records
  u32(2), u32(0), u32(0), u32(0);                           // handles, reserved; no description, no palette
  u32(1024), u32(768), u32(320), u32(240);                  // device in pixels and millimetres
  u32(39), u32(24), u32(1), u32(0), u32(0xFF0000), u32(0);  // EMR_CREATEBRUSHINDIRECT: blue
  u32(37), u32(12), u32(1);                                 // EMR_SELECTOBJECT
  u32(43), u32(24), u32(0), u32(0), u32(100), u32(50);      // EMR_RECTANGLE
  u32(14), u32(20), u32(0), u32(16), u32(20);               // EMR_EOF
  auto size = static_cast<std::uint32_t>(b.size());
  for (int i = 0; i < 4; ++i)
    b[48 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
  return b;
}

}  // namespace korvane::test
