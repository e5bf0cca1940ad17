#include "Pressure/TransducerCalibration.h"

namespace baromix {

void SetEndPoints(korvane::CTransducer& transducer, const EndPoints& ends) {
  korvane::TransducerSettings& s = transducer.m_Settings;
  s.dZeroVoltage = ends.zeroVolts;
  s.dFullScaleVoltage = ends.fullScaleVolts;
  s.dFullScalePressure = ends.fullScalePressure;
  auto& points = transducer.m_aryPoints;
  if (points.size() < 2) return;
  // Only a changed end is written, so an unedited table stays as it was.
  if (points.front().dVoltage != ends.zeroVolts) points.front().dVoltage = ends.zeroVolts;
  korvane::PRESSMULTIPOINTS_T& top = points.back();
  if (top.dVoltage != ends.fullScaleVolts || top.dPressure != ends.fullScalePressure) {
    top.dVoltage = ends.fullScaleVolts;
    top.dPressure = top.dThird = ends.fullScalePressure;
  }
}

}  // namespace baromix
