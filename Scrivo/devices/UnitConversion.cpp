#include "Scrivo/devices/UnitConversion.h"

#include "shared/calibration/CTransducer.h"
#include "shared/calibration/TransducerKind.h"

namespace scrivo {

double ToPsi(double pressure, std::int32_t pressureUnit) {
  switch (pressureUnit) {
    case korvane::kPressureKPa:
      return pressure * 0.1450377377;
    case korvane::kPressureBar:
      return pressure * 14.50377377;
    case korvane::kPressureMPa:
      return pressure * 145.0377377;
    default:
      return pressure;
  }
}

double ToLbf(double tension, std::uint32_t tensionUnit) {
  switch (tensionUnit) {
    case korvane::kTensionN:
      return tension * 0.2248089431;
    case korvane::kTensionDaN:
      return tension * 2.248089431;
    case korvane::kTensionKN:
      return tension * 224.8089431;
    case korvane::kTensionMN:
      return tension * 224808.9431;
    default:
      return tension;
  }
}

}  // namespace scrivo
