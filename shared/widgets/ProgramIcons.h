#pragma once
// The suite programs' icons, drawn rather than loaded: the logger's gauge
// buttons show them by icon number (148 to 156, the programs' icon resources)
// and the programs use them as their window icons.

#include <QIcon>

namespace korvane {

inline constexpr int kDepthPanelIcon = 148;
inline constexpr int kWeightIcon = 149;
inline constexpr int kTemperatureIcon = 150;
inline constexpr int kTachIcon = 152;
inline constexpr int kPressureIcon = 153;
inline constexpr int kLineThicknessIcon = 155;
inline constexpr int kFlowIcon = 156;

// The icon of that number; a null icon for any other number (0: none).
QIcon ProgramIcon(int icon);

}  // namespace korvane
