#pragma once
// A set of polynomial coefficients as a transducer record carries it.
// Record: end position (back-patched), version 1, count, that many doubles.

#include <vector>

#include "platform/files/Archive.h"

namespace korvane {
inline namespace calibration {

class OCoefficient {
 public:
  OCoefficient() = default;
  explicit OCoefficient(std::vector<double> values) : m_aryValues(std::move(values)) {}

  // Loading: version 0 leaves the set as it was; otherwise the set is
  // replaced and the archive moves to the record's end.
  void Serialize(platform::Archive& ar);

  bool operator==(const OCoefficient&) const = default;

  std::vector<double> m_aryValues;
};

}  // namespace calibration
}  // namespace korvane
