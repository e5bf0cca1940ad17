#pragma once
// The logo a printed report carries: the application's logo file, an enhanced
// metafile played as it is, any other picture recorded as one.

#include <optional>
#include <string>

#include "platform/gui/LogoPicture.h"

namespace krreport {

// Nothing, silently, for no file, a folder or a name without "."; nothing
// after "Could not load Logo" for a file that holds no picture.
std::optional<platform::LogoPicture> LoadReportLogo(const std::u16string& logoFile);

}  // namespace krreport
