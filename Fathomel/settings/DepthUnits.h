#pragma once
// The factor between the panel's two depth units (0 metres, 1 feet), in one
// place so every conversion rounds alike.

namespace fathomel {

inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kFeetPerMetre = 1.0 / kMetresPerFoot;

}  // namespace fathomel
