#pragma once
// The stretch model of the line in use: type, diameter (inches) and stretch
// coefficient, giving k, the stretch per unit length per lbf of tension.

#include <cstdint>

#include "Fathomel/stretch/CPolynomial.h"

namespace fathomel {

class CLineStretch {
 public:
  enum LineType : std::uint32_t { kELine = 0, kSlickline = 1 };

  CLineStretch();

  // depth × (k × weight + 1).
  double Compensate(double depth, double weight) const;
  void SetCoefficient(double coefficient);
  void SetLine(std::uint32_t type, double diameter);
  // Types 0 and 1 take their polynomial; another type keeps the type and
  // empties the polynomial.
  void SetUnit(std::uint32_t type);
  // The coefficient's unit: "(ft/kft/klbF)" for an E line, "(in/100ft/100lbF)" for slickline.
  const char* CoefficientUnitLabel() const;

  std::uint32_t m_nLineType = kELine;
  double m_dDiameter = 0;
  double m_dCoefficient = 0;
  double m_dK = 0;
  CPolynomial m_polynomial;
};

}  // namespace fathomel
