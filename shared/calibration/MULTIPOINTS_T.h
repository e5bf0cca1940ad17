#pragma once
// One point of a weight transducer's calibration table.

#include <string>

namespace korvane {
inline namespace calibration {

struct MULTIPOINTS_T {
  double dTension = 0.0;         // in the transducer's tension unit
  double dVoltage = 0.0;         // sensor reading at that tension (V)
  double dEnteredTension = 0.0;  // as the operator entered it
  std::string strComment;

  bool operator==(const MULTIPOINTS_T&) const = default;
};

}  // namespace calibration
}  // namespace korvane
