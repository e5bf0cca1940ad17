#pragma once
// The persistent holder of one GAUGESTYLE_T in the gauge file's style list.

#include <cstdint>
#include <string>

#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "platform/files/Archive.h"

namespace gauges {
inline namespace records {

class OGaugeStyle {
 public:
  OGaugeStyle() = default;
  explicit OGaugeStyle(GAUGESTYLE_T style) : style(std::move(style)) {}

  GAUGESTYLE_T style;

  // Stores or loads the style record; `leadingWord` is what a store writes
  // first (0 in the weight program, 1 in the pressure program; never read).
  void Serialize(platform::Archive& ar, std::uint32_t leadingWord = 0);
  // Reads the picture file (a stored path) into the style's logo bytes and
  // makes it the logo file. A file that cannot be read changes nothing.
  void LoadLogo(std::string path);

  static constexpr std::uint32_t kVersion = 4;
  // Largest logo file taken in; a picture larger than this is not a logo.
  static constexpr std::uintmax_t kMaxLogoBytes = 64u * 1024u * 1024u;

 private:
  void Store(platform::Archive& ar, std::uint32_t leadingWord) const;
  void Load(platform::Archive& ar);
};

}  // namespace records
}  // namespace gauges
