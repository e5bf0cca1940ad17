#pragma once
// One named configuration: which style is the main style, which gauge is
// current and which style is the sub-gauge style. A layout entry points to
// a configuration by index.

#include <cstdint>
#include <string>

#include "platform/files/Archive.h"

namespace gauges {
inline namespace records {

class OGaugeConfig {
 public:
  std::uint32_t reserved0 = 0;
  std::uint32_t styleIndex = 0;
  std::uint32_t gaugeIndex = 0;
  std::uint32_t reserved3 = 0;
  std::uint32_t subStyleIndex = 1;
  std::uint32_t reserved5 = 0;
  std::uint32_t reserved6 = 0;
  std::string name;  // at most 49 characters

  void Serialize(platform::Archive& ar);

  static OGaugeConfig BuiltIn(const std::string& name);

  bool operator==(const OGaugeConfig&) const = default;

  static constexpr std::uint32_t kVersion = 2;
};

}  // namespace records
}  // namespace gauges
