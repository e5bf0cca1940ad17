#pragma once
// One braided line size of a "LoadPin" inline tension sensor: the geometry of
// the sensor's deflection and the tension and voltage at full scale.

#include <memory>
#include <vector>

#include "platform/files/Archive.h"
#include "shared/calibration/OSlickCoeff.h"

namespace korvane {
inline namespace calibration {

class OInlineTenCal {
 public:
  OInlineTenCal() = default;
  // Stores or loads the record; names longer than 49 characters are cut.
  void Serialize(platform::Archive& ar);

  char m_szLabel[kLineEntryNameLength + 1] = {};  // e.g. "5/16"
  double m_dLineWidth = 0.0;                      // inches
  double m_dTension = 0.0;                        // calibration tension of the line size
  double m_dDistance = 0.0;                       // inches
  double m_dOffset = 0.0;                         // inches
  double m_dAngle = 0.0;                          // deflection angle, degrees
  double m_dDownwardForce = 0.0;                  // on the sensor at the calibration tension
  double m_dRatio = 0.0;                          // tension / downward force
  double m_dFullScaleVoltage = 0.0;
  double m_dReserved = 0.0;
};

// The built-in line sizes, used when a calibration file holds none.
std::vector<std::unique_ptr<OInlineTenCal>> MakeDefaultInlineTenCals();

}  // namespace calibration
}  // namespace korvane
