#pragma once
// The logo of a style: a picture from the bytes held with it; nothing when
// the bytes are no picture (a logo file: platform::FileToMetafile).

#include <optional>
#include <string>

#include "gauges/framework/records/GAUGESTYLE_T.h"
#include "platform/gui/LogoPicture.h"

namespace gauges {

std::optional<platform::LogoPicture> GlobalToMetafile(const LogoBytes& bytes);

}  // namespace gauges
