#pragma once
// One point of a pressure transducer's calibration table.

#include <string>

namespace korvane {
inline namespace calibration {

struct PRESSMULTIPOINTS_T {
  double dPressure = 0.0;  // in the transducer's pressure unit
  double dVoltage = 0.0;   // input reading at that pressure
  double dThird = 0.0;     // a copy of the pressure where the logger builds the point
  std::string strComment;

  bool operator==(const PRESSMULTIPOINTS_T&) const = default;
};

}  // namespace calibration
}  // namespace korvane
