/*
 * Converts measured pressure and tension to the units the devices put out, passing pressure on to
 * the shared calibration code and scaling tension here.
 */
#include "Scrivo/devices/UnitConversion.h"

#include "shared/calibration/CTransducer.h"
#include "shared/calibration/PressureValue.h"
#include "shared/calibration/TransducerKind.h"

namespace scrivo {

double ToPsi(double pressure, std::int32_t pressureUnit) {
  return korvane::PressureToPsi(pressure, pressureUnit);
}

double ToLbf(double tension, std::uint32_t tensionUnit) {
  switch (tensionUnit) {
    case korvane::kTensionN:
      return tension * 0.2248089431;
    // The larger units shift the same digits: 2 daN gives 4.496178862.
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
