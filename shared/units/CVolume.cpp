/*
 * Converts volumes to and from cubic metres. Litres are handled first, by a plain 1000; the other
 * units share one table of factors, used for dividing in one direction and multiplying in the
 * other.
 */
#include "shared/units/CVolume.h"

#include <utility>

namespace korvane {
inline namespace units {

namespace {

// m3 in one unit; 0 for litres (which divide by 1000) and for unknown ids.
double cubicMetresPerUnit(std::uint32_t id) {
  switch (id) {
    case CVolume::kCubicMetre:
      return 1.0;
    case CVolume::kImperialGallon:
      return 0.00454609;
    case CVolume::kUsGallon:
      return 0.003785411784;
    case CVolume::kBarrel:
      return 0.158987;
    case CVolume::kCubicFoot:
      return 0.028316846592;
    default:
      return 0.0;
  }
}

}  // namespace

CVolume::CVolume() : CVolume(std::string("Volume")) {}

CVolume::CVolume(std::string name) : CDataAttribute(std::move(name)) { InitUnits(); }

void CVolume::InitUnits() {
  // The order here sets the indexes, so index 1 makes m3, the base unit, current at the start.
  // Moving an entry means checking that index.
  CDataAttribute::InitUnits({{"L", kLitre},
                             {"m3", kCubicMetre},
                             {"gal", kImperialGallon},
                             {"USG", kUsGallon},
                             {"bbl", kBarrel},
                             {"ft3", kCubicFoot}},
                            1, 113);
}

double CVolume::FromBase(std::uint32_t unitId, double value) const {
  // Must come before the factor lookup, which gives 0 for litres and would return the value
  // unconverted. Here 2.5 m3 becomes 2500 L.
  if (unitId == kLitre) {
    return value * 1000.0;
  }
  const double factor = cubicMetresPerUnit(unitId);
  return factor == 0.0 ? value : value / factor;
}

double CVolume::ToBase(std::uint32_t unitId, double value) const {
  if (unitId == kLitre) {
    return value / 1000.0;
  }
  const double factor = cubicMetresPerUnit(unitId);
  // 10 bbl becomes 10 * 0.158987 = 1.58987 m3; an id without a factor passes through unchanged.
  return factor == 0.0 ? value : value * factor;
}

}  // namespace units
}  // namespace korvane
