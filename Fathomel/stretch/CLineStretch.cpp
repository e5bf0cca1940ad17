/*
 * Turns a line type and diameter into a stretch coefficient, scales that to k and corrects depths
 * with it. SetLine runs the chain: SetUnit picks the polynomial, its value at the diameter goes to
 * SetCoefficient, and Compensate uses the resulting k.
 */
#include "Fathomel/stretch/CLineStretch.h"

namespace fathomel {
namespace {

// Coefficient from the diameter in inches, highest power first.
CPolynomial ELinePolynomial() { return CPolynomial({-236.2, 270.768, -106.914, 15.4364}); }
CPolynomial SlicklinePolynomial() { return CPolynomial({106.494, -33.0395, 2.81337}); }

}  // namespace

CLineStretch::CLineStretch() : m_polynomial(ELinePolynomial()) {}

double CLineStretch::Compensate(double depth, double weight) const {
  if (m_dK == 0) return depth;
  return depth * (m_dK * weight + 1.0);
}

void CLineStretch::SetCoefficient(double coefficient) {
  m_dCoefficient = coefficient;
  // E line: ft per 1000 ft per 1000 lbf; slickline: inches per 100 ft per 100 lbf.
  if (m_nLineType == kELine) {
    m_dK = coefficient / 1000000.0;
  } else if (m_nLineType == kSlickline) {
    // 100 ft is 1200 inches, times 100 lbf gives 120000: a coefficient of 1.2 makes k 0.00001.
    m_dK = coefficient / 120000.0;
  } else {
    m_dK = coefficient;
  }
}

void CLineStretch::SetUnit(std::uint32_t type) {
  if (type == kELine) {
    m_nLineType = type;
    m_polynomial = ELinePolynomial();
  } else if (type == kSlickline) {
    m_nLineType = type;
    m_polynomial = SlicklinePolynomial();
  } else {
    m_polynomial = CPolynomial();
  }
}

const char* CLineStretch::CoefficientUnitLabel() const {
  return m_nLineType == kSlickline ? "(in/100ft/100lbF)" : "(ft/kft/klbF)";
}

void CLineStretch::SetLine(std::uint32_t type, double diameter) {
  m_dDiameter = diameter;
  SetUnit(type);
  // SetUnit must come first, as it sets the polynomial and the type that scales k. A zero diameter
  // or an empty polynomial leaves the earlier coefficient and k.
  if (diameter != 0 && !m_polynomial.IsEmpty()) SetCoefficient(m_polynomial.Evaluate(diameter));
}

}  // namespace fathomel
