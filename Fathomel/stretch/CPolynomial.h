#pragma once
// A polynomial by its coefficients, highest power first (Horner's rule); an
// empty polynomial is 0.

#include <vector>

namespace fathomel {

class CPolynomial {
 public:
  CPolynomial() = default;
  explicit CPolynomial(std::vector<double> coefficients) : m_aryCoefficients(std::move(coefficients)) {}

  double Evaluate(double x) const;
  bool IsEmpty() const { return m_aryCoefficients.empty(); }

 private:
  std::vector<double> m_aryCoefficients;
};

}  // namespace fathomel
