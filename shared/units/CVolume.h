#pragma once
// Volume; base unit m3. There is no unit with id 115.

#include "shared/units/CDataAttribute.h"

namespace korvane {
inline namespace units {

class CVolume : public CDataAttribute {
 public:
  static constexpr std::uint32_t kLitre = 113;
  static constexpr std::uint32_t kCubicMetre = 114;
  static constexpr std::uint32_t kImperialGallon = 116;
  static constexpr std::uint32_t kUsGallon = 117;
  static constexpr std::uint32_t kBarrel = 118;
  static constexpr std::uint32_t kCubicFoot = 119;

  CVolume();
  explicit CVolume(std::string name);

  double FromBase(std::uint32_t unitId, double value) const override;
  double ToBase(std::uint32_t unitId, double value) const override;

 private:
  void InitUnits();
};

}  // namespace units
}  // namespace korvane
