/*
 * Adds time units to CDataAttribute, with conversions that take the unit by id and leave the
 * current unit alone.
 */
#pragma once
// Elapsed time; base unit seconds.

#include "shared/units/CDataAttribute.h"

namespace korvane {
inline namespace units {

class CElapsedTime : public CDataAttribute {
 public:
  static constexpr std::uint32_t kSec = 64;
  static constexpr std::uint32_t kMin = 65;
  static constexpr std::uint32_t kHr = 66;
  static constexpr std::uint32_t kDay = 67;

  CElapsedTime();
  explicit CElapsedTime(std::string name);

  double FromBase(std::uint32_t unitId, double value) const override;
  double ToBase(std::uint32_t unitId, double value) const override;

 private:
  // Not virtual; the constructor runs it once the base part exists.
  void InitUnits();
};

}  // namespace units
}  // namespace korvane
