#pragma once
// The polynomial that turns a slickline sensor's displacement reading into
// tension, for one slickline diameter.

#include <memory>
#include <vector>

#include "platform/files/Archive.h"

namespace korvane {
inline namespace calibration {

constexpr std::size_t kLineEntryNameLength = 49;

class OSlickCoeff {
 public:
  OSlickCoeff() = default;
  OSlickCoeff(const char* diameter, double a, double b, double c, double d, double e, double displacement);
  // Stores or loads the record; names longer than 49 characters are cut.
  void Serialize(platform::Archive& ar);

  char m_szDiameter[kLineEntryNameLength + 1] = {};  // inches, e.g. "0.092"; names the entry
  double m_dA = 0.0;
  double m_dB = 0.0;
  double m_dC = 0.0;
  double m_dD = 0.0;
  double m_dE = 0.0;
  double m_dDisplacement = 0.0;      // at full scale, inches
  double m_dFullScaleTension = 0.0;  // lbf at that displacement, whole pounds
};

// ((((A·x + B)·x + C)·x + D)·x + E)·x: no constant term.
double EvalSlickPolynomial(const OSlickCoeff& coeff, double x);

// The built-in diameters, used when a calibration file holds none.
std::vector<std::unique_ptr<OSlickCoeff>> MakeDefaultSlickCoeffs();

}  // namespace calibration
}  // namespace korvane
