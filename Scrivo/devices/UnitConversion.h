#pragma once
// The devices' output units: pressure in psi, tension in lbf, from the unit
// index a calibration stores (an unknown index is taken as the output unit).

#include <cstdint>

namespace scrivo {

double ToPsi(double pressure, std::int32_t pressureUnit);
double ToLbf(double tension, std::uint32_t tensionUnit);

}  // namespace scrivo
