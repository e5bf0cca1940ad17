#pragma once
// The main frame's placement in the profile section "Frame" of the report
// program (HKEY_CURRENT_USER\Software\Vessikon\Korvane\KRReport\Frame).

#include "KRReport/app/FramePlacement.h"

namespace krreport {

inline constexpr const char* kProfileKey = "Software\\Vessikon\\Korvane\\KRReport";

StoredFramePlacement ReadFrameProfile();
void WriteFrameProfile(const StoredFramePlacement& placement);

}  // namespace krreport
