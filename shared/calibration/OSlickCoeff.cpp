/*
 * Evaluates the slickline polynomial and builds and archives its entries. The constructor derives
 * the full-scale tension from the coefficients, while a loaded entry takes the stored figure
 * without working it out again.
 */
#include "shared/calibration/OSlickCoeff.h"

#include <cmath>

#include "shared/calibration/FixedText.h"
#include "shared/calibration/LineEntryRecord.h"

namespace korvane {
inline namespace calibration {

OSlickCoeff::OSlickCoeff(const char* diameter, double a, double b, double c, double d, double e,
                         double displacement)
    : m_dA(a), m_dB(b), m_dC(c), m_dD(d), m_dE(e), m_dDisplacement(displacement) {
  CopyFixedText(m_szDiameter, diameter);
  // The coefficients must be set by now. For "0.092" at 0.9 the polynomial gives 8037.09, kept as
  // 8037.
  m_dFullScaleTension = std::trunc(EvalSlickPolynomial(*this, displacement));
}

void OSlickCoeff::Serialize(platform::Archive& ar) {
  // The order of the doubles in the file; storing and loading share it.
  double* const fields[] = {&m_dA, &m_dB, &m_dC, &m_dD, &m_dE, &m_dDisplacement, &m_dFullScaleTension};
  SerializeLineEntry(ar, m_szDiameter, fields);
}

double EvalSlickPolynomial(const OSlickCoeff& coeff, double x) {
  return ((((coeff.m_dA * x + coeff.m_dB) * x + coeff.m_dC) * x + coeff.m_dD) * x + coeff.m_dE) * x;
}

std::vector<std::unique_ptr<OSlickCoeff>> MakeDefaultSlickCoeffs() {
  std::vector<std::unique_ptr<OSlickCoeff>> list;
  list.push_back(std::make_unique<OSlickCoeff>("0.092", 38624, -46222, 24470, -4189.3, 1234.4, 0.9));
  list.push_back(std::make_unique<OSlickCoeff>("0.150", 72860, -118863, 74960, -18640, 2274.2, 0.9));
  return list;
}

}  // namespace calibration
}  // namespace korvane
