#pragma once
// Where the gauge window stands, how large it is, whether it stays on top
// and which configuration it uses.

#include <array>
#include <cstdint>
#include <string>

#include "platform/files/Archive.h"

namespace gauges {
inline namespace records {

class OLayoutEntry {
 public:
  // Words 0 to 11: configIndex, left, top, width, height, then reserved words
  // 5 to 9 (written 0, 256, 512, 256, 256 with every recorded position; the
  // pressure program keeps its window mode and digital rectangle there) and
  // 10 and 11 (kept).
  std::array<std::int32_t, 12> words{};
  std::int32_t alwaysOnTop = 0;
  std::string name;  // at most 49 characters

  std::int32_t& configIndex() { return words[0]; }
  std::int32_t configIndex() const { return words[0]; }
  std::int32_t left() const { return words[1]; }
  std::int32_t top() const { return words[2]; }
  std::int32_t width() const { return words[3]; }
  std::int32_t height() const { return words[4]; }

  void Serialize(platform::Archive& ar);

  // The built-in entry: a 512 x 512 window at (256, 256).
  static OLayoutEntry BuiltIn(const std::string& name);

  bool operator==(const OLayoutEntry&) const = default;

  static constexpr std::uint32_t kVersion = 2;
};

}  // namespace records
}  // namespace gauges
