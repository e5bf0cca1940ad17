/*
 * Evaluates a polynomial by nested multiplication: {2, 3, 4} at 10 runs 2, 23, 234.
 */
#include "Fathomel/stretch/CPolynomial.h"

namespace fathomel {

double CPolynomial::Evaluate(double x) const {
  double value = 0;
  for (double c : m_aryCoefficients) value = value * x + c;
  return value;
}

}  // namespace fathomel
